#include "platform/ServiceLinks.h"

#include "engine/core/Log.h"

namespace rubble {
namespace {

std::string Required(const Config& config, const char* key) {
  auto value = config.GetString(key);
  if (!value || value->empty()) {
    Log::Warning(std::string("config: no \"") + key + "\"; what needs it does nothing");
    return {};
  }
  return *value;
}

}  // namespace

ServiceLinks ServiceLinks::FromConfig(const Config& config) {
  ServiceLinks links;
  links.privacyPolicyUrl = Required(config, "privacyPolicyUrl");
  links.adPrivacyPolicyUrl = Required(config, "adPrivacyPolicyUrl");
  links.partnerOfferUrl = Required(config, "partnerOfferUrl");
  links.projectPageUrl = Required(config, "projectPageUrl");
  links.adAppKey = Required(config, "adAppKey");
  return links;
}

}  // namespace rubble
