/*
 * Puts together web addresses from fixed bases and the user's language, and passes them to
 * ShellOpen. The language id is read anew on each call, so a changed locale takes effect at once.
 * Id 2 selects Swedish and 3 English; other ids fall back to Finnish.
 */
#include "mainscreen/HelpUtils.h"

#include "Utils/Locale.h"
#include "session/SkCliTalk.h"
#include "platform/Interaction.h"

namespace {

constexpr char HelpUtilsHelpSite[] = "https://ohjeet.orvex.fi";
constexpr char HelpUtilsVideoChannel[] = "https://video.orvex.fi/selkarvakri";
constexpr char HelpUtilsCommunity[] = "https://community.orvex.fi";
constexpr char HelpUtilsSirvanta[] = "https://www.sirvanta.fi/";

int32_t HelpUtilsKieli() {
  TBaseLocale* loc = GlobalLocale();
  // Without a locale the id is 1, which the switches below treat as Finnish.
  return loc ? loc->LangId() : 1;
}

void HelpUtilsAvaa(const QString& Osoite) { (void)ShellOpen(Osoite); }

}  // namespace

QString THelpUtils::HelpPage() { return QString::fromLatin1(HelpUtilsHelpSite) + HelpPageSuffix(); }

QString THelpUtils::HelpVideos() { return QString::fromLatin1(HelpUtilsVideoChannel); }

QString THelpUtils::CommunityPage() { return QString::fromLatin1(HelpUtilsCommunity); }

void THelpUtils::OpenHelpPage(TCustomForm*) { HelpUtilsAvaa(HelpPage()); }

void THelpUtils::OpenHelpVideos(TCustomForm*) { HelpUtilsAvaa(HelpVideos()); }

void THelpUtils::OpenCommunityPage(TCustomForm*) { HelpUtilsAvaa(CommunityPage()); }

QString TSirvantaWwwUtils::Page(const TLangSubPage& Sivu) {
  const QString teksti = LangSubPageText(Sivu);
  // With language 2 and Sv "tuki" the address ends in "sv/tuki". An empty translation gives the
  // Finnish page without a language folder, so folder and page stay in the same language.
  if (!teksti.isEmpty()) return QString::fromLatin1(HelpUtilsSirvanta) + LangFolder() + teksti;
  return QString::fromLatin1(HelpUtilsSirvanta) + Sivu.Fi;
}

void TSirvantaWwwUtils::OpenPage(TCustomForm*, const TLangSubPage& Sivu) { HelpUtilsAvaa(Page(Sivu)); }

bool HelpExtrasEnabled() { return SelkarSettings().AdminMode; }

// English has no suffix of its own and gets the plain help address.
QString HelpPageSuffix() { return HelpUtilsKieli() == 2 ? QStringLiteral("/index_sv.html") : QString(); }

QString LangFolder() {
  switch (HelpUtilsKieli()) {
    case 2: return QStringLiteral("sv/");
    case 3: return QStringLiteral("en/");
    default: return QString();
  }
}

QString LangSubPageText(const TLangSubPage& Sivu) {
  switch (HelpUtilsKieli()) {
    case 2: return Sivu.Sv;
    case 3: return Sivu.En;
    default: return Sivu.Fi;
  }
}
