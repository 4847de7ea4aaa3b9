#pragma once
// The web addresses and the advert key the game's services use, read once from the
// configuration. `adAppKey` is a secret: it is handed to the advertising service and never
// logged, shown or written anywhere.
#include <string>

#include "platform/Config.h"

namespace rubble {

struct ServiceLinks {
  std::string privacyPolicyUrl;    // the game's privacy policy (menu and age gate)
  std::string adPrivacyPolicyUrl;  // the advertising network's privacy policy (consent panel)
  std::string partnerOfferUrl;     // the partner's promotional page (menu)
  std::string projectPageUrl;      // the game's project page (review panel)
  std::string adAppKey;

  // Missing values stay empty, with one log line naming each missing key.
  static ServiceLinks FromConfig(const Config& config);
};

}  // namespace rubble
