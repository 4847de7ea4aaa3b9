#pragma once
// The services of the platform around the game that the game flow calls: advertising, the
// system browser, the in-app review and their addresses. Made by the program (or a test)
// before the scene and outliving it.
#include "platform/Advertising.h"
#include "platform/Browser.h"
#include "platform/Review.h"
#include "platform/ServiceLinks.h"

namespace rubble {

struct PlatformServices {
  Advertising& advertising;
  Browser& browser;
  Review& review;
  ServiceLinks links;
};

}  // namespace rubble
