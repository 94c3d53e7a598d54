/*
 * Builds the link addresses from one shared, changeable settings object. The address functions
 * read the settings when called, so a change shows in the next address built. Sites are reduced to
 * a root with a single trailing slash, and the source domain is escaped before it enters the
 * query.
 */
#include "game/Interface/BrandingLinks.hpp"

namespace rolvanes::game {

namespace {

// "https://host", "https://host/" and "https://host//" all name the same root.
std::string rootOf(const std::string& site) {
    // Works on a copy and strips all trailing slashes before adding one back; an empty site gives
    // just "/".
    std::string root = site;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root + "/";
}

// A setting must not be able to add keys of its own to the query ("a.org&utm_medium=x").
std::string percentEncoded(const std::string& value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shifts below within 0 to 15 for non-ASCII text too. For example '&'
    // is 0x26 and becomes "%26"; a multi-byte UTF-8 character becomes one escape per byte.
    for (const unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

// Key and value together, already in query form, so these are joined as they stand and not
// escaped.
constexpr char medium[] = "utm_medium=varoduzurudo_external";
constexpr char campaign[] = "utm_campaign=rolvanes";

}  // namespace

BrandingLinks::Settings& BrandingLinks::settings() {
    // Created on first use with the default sites and shared by all callers through the returned
    // reference.
    static Settings current;
    return current;
}

std::string BrandingLinks::LogoAddress() {
    return rootOf(settings().makerSite) + "?" + medium + "&" + campaign +
           "&utm_source=" + percentEncoded(settings().sourceDomain) + "&utm_content=ingame";
}

std::string BrandingLinks::MakerLinkAddress() {
    return rootOf(settings().makerSite) + "?" + medium + "&" + campaign + "&utm_term=ingame";
}

std::string BrandingLinks::LikeNoAddress() {
    return rootOf(settings().makerSite) + "?like=no&" + medium + "&" + campaign + "&utm_term=no";
}

std::string BrandingLinks::PortalAddress() {
    return rootOf(settings().portalSite);
}

}  // namespace rolvanes::game
