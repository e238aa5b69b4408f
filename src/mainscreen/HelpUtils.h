// The program's web help in one place: the help site, the help-video
// channel, the community site and pages of the product-suite site in the
// user's language. Holds no state.
#pragma once

#include <QString>

class TCustomForm;

// One page of the product-suite site below its language folder.
struct TLangSubPage {
  QString Fi;
  QString Sv;
  QString En;
};

class THelpUtils {
 public:
  static QString HelpPage();
  static QString HelpVideos();
  static QString CommunityPage();
  // The browser's result is not looked at: nothing is reported when no
  // browser opens the address.
  static void OpenHelpPage(TCustomForm* Ikkuna = nullptr);
  static void OpenHelpVideos(TCustomForm* Ikkuna = nullptr);
  static void OpenCommunityPage(TCustomForm* Ikkuna = nullptr);
};

class TSirvantaWwwUtils {
 public:
  static QString Page(const TLangSubPage& Sivu);
  static void OpenPage(TCustomForm* Ikkuna, const TLangSubPage& Sivu);
};

// The help-video entries and help menus are offered in the administrator
// mode only.
bool HelpExtrasEnabled();
// "/index_sv.html" for Swedish, else empty.
QString HelpPageSuffix();
// "sv/" for Swedish, "en/" for English, else empty.
QString LangFolder();
QString LangSubPageText(const TLangSubPage& Sivu);
