// The web addresses behind the branding clips (logo, maker links, the Yes/No pair, the portal
// link).
//
// The two sites and the domain reported as the visit's source are settings, so that a build for a
// particular publisher can point them elsewhere without touching the clips; the defaults are
// neutral placeholders under the reserved example domains. The paths and query keys are fixed: the
// maker's analytics count visits by exactly these keys, in this order.
//
// The addresses are handed to the host's URL opener as data; nothing here is ever run by a shell.
#pragma once

#include <string>

namespace rolvanes::game {

class BrandingLinks {
  public:
    struct Settings {
        // Scheme and host of each site, with or without a trailing "/"; the root path is added
        // here.
        std::string makerSite = "https://maker.example.org";
        std::string portalSite = "https://portal.example.org";
        // The value of utm_source in the logo's link. Percent-encoded when the address is built.
        std::string sourceDomain = "portal.example.org";
    };

    // The settings every branding clip reads at the moment it is clicked.
    static Settings& settings();

    // The maker's root with medium, campaign, the source domain and content "ingame".
    static std::string LogoAddress();
    // The maker's root with medium, campaign and term "ingame".
    static std::string MakerLinkAddress();
    // The maker's root with the answer "no" in front of medium, campaign and term "no".
    static std::string LikeNoAddress();
    // The portal's root, no query.
    static std::string PortalAddress();
};

}  // namespace rolvanes::game
