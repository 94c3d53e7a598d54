# The user interface: the facade, the five screens, the status bar and the branding clips.
target_sources(rolvanes_game PRIVATE
  Interface/Interface.cpp
  Interface/GameInterface.cpp
  Interface/StateBar.cpp
  Interface/TimeText.cpp
  Interface/HostRequests.cpp
  Interface/BrandingLinks.cpp
  Interface/BrandingClip.cpp
  LogoClip.cpp
  MakerLinkClip.cpp
  LikeNoClip.cpp
  LikeYesClip.cpp
  MoreGamesClip.cpp
  PortalLinkClip.cpp
)
