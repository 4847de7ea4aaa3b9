#pragma once
// How the program's platform services behave in this run, set once from the command line
// before they are made: house adverts or none ("--ads house|none"; a window run shows house
// adverts by default, a headless run none, so that its frames do not depend on how fast the
// advert network's thread loads), and whether links open in the system browser (a window
// run) or are only logged (headless). Until the program sets it, adverts are off and links
// are only logged.
namespace rubble {

struct ServiceMode {
  bool houseAdverts = false;
  bool systemBrowser = false;
};

void SetServiceMode(ServiceMode mode);
ServiceMode CurrentServiceMode();

}  // namespace rubble
