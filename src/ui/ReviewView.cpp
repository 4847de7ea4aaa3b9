/*
 * Connects the buttons to the review service and follows its panel state in each LateUpdate. The
 * picked stars stay here until Rate sends them. Neither answer hides the panel directly; it goes
 * when the service stops reporting it as shown.
 */
#include "ui/ReviewView.h"

#include "engine/ui/Button.h"
#include "platform/Browser.h"
#include "platform/Review.h"

namespace rubble {

void ReviewView::Start() {
  Ref<ReviewView> self(this);
  for (int i = 0; i < int(starButtons.size()); ++i)
    if (starButtons[i])
      starButtons[i]->onClick.AddListener([self, i] {
        if (self) self->PickStars(i + 1);
      });
  if (rateButton)
    rateButton->onClick.AddListener([self] {
      if (self) self->Rate();
    });
  if (laterButton)
    laterButton->onClick.AddListener([self] {
      if (self) self->Later();
    });
  // Lights the stars for the starting value before any click.
  PickStars(stars);
}

void ReviewView::LateUpdate() {
  const bool shown = review && review->PanelShown();
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void ReviewView::PickStars(int count) {
  stars = count;
  for (int i = 0; i < int(starButtons.size()); ++i)
    if (starButtons[i]) starButtons[i]->highlighted = i < count;
}

void ReviewView::Rate() {
  // Without a shown panel, a click neither answers nor opens the page.
  if (!review || !review->PanelShown()) return;
  review->Answer(stars);
  if (browser && !review->projectPageUrl().empty()) browser->OpenUrl(review->projectPageUrl());
}

void ReviewView::Later() {
  // 0 means no rating, as the star buttons give 1 or more.
  if (review) review->Answer(0);
}

}  // namespace rubble
