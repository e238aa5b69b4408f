#include "config/LocaleSock.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "config/SimpleCliTalk.h"
#include "platform/Format.h"
#include "record/kanta.h"
#include "record/multi.h"

namespace {

const char* const kSearchLine = "K1=%B0% AND (K260^V1>0 OR K261^V1>0)";
const char* const kDisplay = "K5^K50+\"@\"+K6+\"@\"+N4+\"@\"+K260^V1+\"@\"+K261^V1";
constexpr int32_t kFunctionOffset = 1000000;

int CompareKey(const QString& kanta1, int32_t num1, const QString& kanta2, int32_t num2) {
  const int c = CompareTextFi(kanta1, kanta2);
  if (c != 0) return c;
  return num1 < num2 ? -1 : (num1 > num2 ? 1 : 0);
}

}  // namespace

TLocaleServerSetting TLocaleServerSetting::Parse(const QString& locFile) {
  TLocaleServerSetting s;
  QString address;
  SplitAtChar3(locFile, QLatin1Char(';'), address, s.User, s.Password, false);
  QString portText;
  SplitAtChar(address, QLatin1Char(':'), s.Host, portText, false);
  s.Port = StrToIntDef(portText, 1222);
  return s;
}

TAsRekLocale::TAsRekLocale(const QString& locFile, int32_t lang, bool preferIPv4)
    : TBaseLocale(lang), FKorttiLock(std::make_unique<TThreadLock>(QStringLiteral("TAsRekLocale"))) {
  const TLocaleServerSetting setting = TLocaleServerSetting::Parse(locFile);
  FHost = setting.Host;
  FPort = setting.Port;
  FLocTietokanta = std::make_unique<TClientKannat>();
  SimpleCliTalk = std::make_unique<TSimpleClientTalk>(FLocTietokanta.get(), FHost, FPort, preferIPv4);
  try {
    SimpleCliTalk->Connect();
    if (SimpleCliTalk->IsConnected()) {
      if (SimpleCliTalk->Login(setting.User, setting.Password, 0)) {
        AsRekLocKanta = FLocTietokanta->FindRekByName(QStringLiteral("quorloc"));
        AsRekKenttaKanta = FLocTietokanta->FindRekByName(QStringLiteral("quorkentat"));
        if (AsRekKenttaKanta) LoadKenttaLokit();
      } else {
        SimpleCliTalk->Disconnect();
      }
    }
  } catch (const std::exception& e) {
    // The built-in tables serve instead; the setting (with its password)
    // stays out of the log.
    TLog::Warning(QStringLiteral("TAsRekLocale.Create"), e);
    AsRekLocKanta = nullptr;
    SimpleCliTalk->Disconnect();
  }
  FBackupLocale = std::make_unique<TConstLocale>(LangId());
}

TAsRekLocale::~TAsRekLocale() {
  FBackupLocale.reset();
  SimpleCliTalk.reset();
  FLocTietokanta.reset();
  FKenttaLokit.clear();
}

void TAsRekLocale::LoadKenttaLokit() {
  FKenttaLokit.clear();
  FKenttaLokitLoaded = true;
  TNimiLista hits;
  SimpleCliTalk->HaeHaku(AsRekKenttaKanta->Nimi(), QString::fromLatin1(kSearchLine), QString::fromLatin1(kDisplay),
                         hits);
  for (const TNimiNumero& hit : hits) {
    QString parts[5];
    SplitToOpenArray(hit.Nimi, QLatin1Char('@'), std::span<QString>(parts, 5));
    auto item = std::make_unique<TKenttaLokiItem>();
    item->Kanta = parts[0].left(std::max<qsizetype>(0, parts[0].size() - 4)).toLower();
    item->Num = StrToIntDef(parts[1], 0) + (parts[2] == QLatin1String("2") ? kFunctionOffset : 0);
    item->NimiLoki = StrToIntDef(parts[3], 0);
    item->AiheLoki = StrToIntDef(parts[4], 0);
    const auto pos = std::upper_bound(FKenttaLokit.begin(), FKenttaLokit.end(), item,
                                      [](const std::unique_ptr<TKenttaLokiItem>& a,
                                         const std::unique_ptr<TKenttaLokiItem>& b) {
                                        return CompareKey(a->Kanta, a->Num, b->Kanta, b->Num) < 0;
                                      });
    FKenttaLokit.insert(pos, std::move(item));
  }
}

bool TAsRekLocale::PrefersIPv4() const { return SimpleCliTalk->PreferIPv4(); }

bool TAsRekLocale::ServesTexts() { return AsRekLocKanta && SimpleCliTalk->IsConnected(); }

QString TAsRekLocale::SubLangText(int32_t id, int32_t useSubLang) {
  TLinkMulti subLangs;
  subLangs.SetData(SimpleCliTalk->GetField(AsRekLocKanta->Nimi(), id, 301));
  for (int32_t rivi = 1; rivi <= subLangs.Count(); ++rivi) {
    if (subLangs.GetRivi(rivi) != useSubLang) continue;
    TCustomMulti texts;
    texts.SetData(SimpleCliTalk->GetField(AsRekLocKanta->Nimi(), id, 302));
    return rivi <= texts.Count() ? QString::fromUtf8(texts.GetRivi(rivi)) : QString();
  }
  return QString();
}

QString TAsRekLocale::GetText(int32_t id, int32_t useLang, int32_t useSubLang) {
  const int32_t lang = useLang == -1 ? LangId() : useLang;
  QString result;
  TLockHold hold(*FKorttiLock, QStringLiteral("GetText"));
  if (ServesTexts()) {
    if (useSubLang > 0) result = SubLangText(id, useSubLang);
    if (result.isEmpty()) result = RawToStr(SimpleCliTalk->GetField(AsRekLocKanta->Nimi(), id, lang + 1));
    return result;
  }
  return FBackupLocale->GetText(id, useLang, useSubLang);
}

const TKenttaLokiItem* TAsRekLocale::FindKenttaLoki(const QString& kantaNimi, int32_t num, TKenttaLaji laji) {
  FLokiHakuKanta = kantaNimi.toLower();
  FLokiHakuNum = num + (laji == LajiFunktio ? kFunctionOffset : 0);
  const auto it = std::lower_bound(FKenttaLokit.begin(), FKenttaLokit.end(), 0,
                                   [this](const std::unique_ptr<TKenttaLokiItem>& a, int) {
                                     return CompareKey(a->Kanta, a->Num, FLokiHakuKanta, FLokiHakuNum) < 0;
                                   });
  if (it == FKenttaLokit.end() || CompareKey((*it)->Kanta, (*it)->Num, FLokiHakuKanta, FLokiHakuNum) != 0)
    return nullptr;
  return it->get();
}

int32_t TAsRekLocale::GetKenttaNimiLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji) {
  if (!FKenttaLokitLoaded) return 0;
  TLockHold hold(*FKorttiLock, QStringLiteral("GetKenttaNimiLoc"));
  const TKenttaLokiItem* item = FindKenttaLoki(kantaNimi, num, laji);
  return item ? item->NimiLoki : 0;
}

int32_t TAsRekLocale::GetKenttaAiheLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji) {
  if (!FKenttaLokitLoaded) return 0;
  TLockHold hold(*FKorttiLock, QStringLiteral("GetKenttaAiheLoc"));
  const TKenttaLokiItem* item = FindKenttaLoki(kantaNimi, num, laji);
  return item ? item->AiheLoki : 0;
}

bool InitLocale(const QString& locFile, int32_t lang, int32_t subLang, bool preferIPv4) {
  std::unique_ptr<TBaseLocale> locale;
  if (locFile.contains(QLatin1Char(';')))
    locale = std::make_unique<TAsRekLocale>(locFile, lang, preferIPv4);
  else
    locale = std::make_unique<TConstLocale>(lang);
  locale->SetSubLangId(subLang);
  SetGlobalLocale(std::move(locale));
  return GlobalLocale() != nullptr;
}
