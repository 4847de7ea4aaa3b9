#include "platform/ServiceMode.h"

namespace rubble {
namespace {
ServiceMode mode;
}  // namespace

void SetServiceMode(ServiceMode value) { mode = value; }
ServiceMode CurrentServiceMode() { return mode; }

}  // namespace rubble
