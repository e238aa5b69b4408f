// The calendar register's controller: a card for every public holiday of a
// date range that has no calendar card yet.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/rekform.h"
#include "session/SkCliTalk.h"

namespace {

// A date as the user typed it (already checked by the question); 0 when
// left empty.
TDateTime KalenteriPvm(const QString& Teksti) {
  return Teksti.trimmed().isEmpty() ? 0 : PvmKloToDateTime(Teksti, QString());
}

// The whole day of a hit's date text; 0 when it is no date.
int32_t KalenteriPaiva(const QString& Teksti) {
  try {
    const TDateTime pvm = PvmKloToDateTime(Teksti, QString());
    return pvm > 0 ? static_cast<int32_t>(pvm) : 0;
  } catch (const Exception&) {
    return 0;
  }
}

}  // namespace

void TKalenteriRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  UusiErotin(FForm->Lisatoiminnot);
  FArkipyhatMnu = UusiItem(FForm->Lisatoiminnot, 6807, QStringLiteral("Tee rekisterikortit arkipyhille"),
                           [this](TObject* S) { ArkipyhatMnuClick(S); });
}

void TKalenteriRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FArkipyhatMnu) FArkipyhatMnu->SetEnabled(Oikeus(1));
}

void TKalenteriRekRuutu::ArkipyhatMnuClick(TObject*) {
  // Whoever reaches the handler needs the right to make cards.
  if (!FForm || !FKanta || !Oikeus(1)) return;
  QString alku = FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date());
  if (!AskDate(LocText(6808, QStringLiteral("Anna aloituspvm")), alku, FForm,
               LocText(6809, QStringLiteral("Anna päivämäärä, josta arkipyhien teko aloitetaan"))))
    return;
  const TDateTime alkuPvm = KalenteriPvm(alku);
  QString loppu = QStringLiteral("31.12.%1").arg(YearOf(Date()));
  if (!AskDate(LocText(6810, QStringLiteral("Anna päättymispvm")), loppu, FForm,
               LocText(6811, QStringLiteral("Anna päivämäärä, johon asti arkipyhiä tehdään"))))
    return;
  const TDateTime loppuPvm = KalenteriPvm(loppu);
  if (alkuPvm <= 0 && loppuPvm <= 0) return;

  TPvmNimiArray pyhat;
  int32_t suurin = 0;
  {
    TCursorScope odota;
    std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
    suurin = FKanta->MaxKortteja();

    // Every day that has a calendar card of any kind already.
    TSafeIntList paivat;
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      TPikaHakuOsumat osumat;
      talk->HaeHaku(FKanta->Nimi(), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), osumat);
      for (const TPikaHakuOsuma& o : osumat)
        if (const int32_t paiva = KalenteriPaiva(o.Nimi); paiva > 0) paivat.SortAddIntUnique(paiva);
    }

    // An empty start is today from its beginning: a holiday today counts.
    pyhat = GetPyhapaivat(alkuPvm > 0 ? alkuPvm : Date(), loppuPvm);
    const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
    for (const TPvmNimi& p : pyhat) {
      // A holiday made in this run blocks a second one on its day too.
      if (paivat.SortAddIntUnique(p.Pvm) < 0) continue;
      kortti->Clear();
      kortti->AddPvm(2, p.Pvm);
      kortti->AddLink(3, 1);
      kortti->AddText(5, kieli == 2 ? p.Namn : (kieli == 3 ? p.Name : p.Nimi));
      kortti->AddText(6, p.Nimi);
      kortti->AddText(7, p.Namn);
      kortti->AddText(8, p.Name);
      kortti->WriteNew();
    }
  }
  if (pyhat.empty()) return;
  const QString nimi = LocText(6812, QStringLiteral("Uudet rekisterikortit"));
  FForm->HaeHaku(nullptr, QStringLiteral("K1=%B0% AND V1>") + QString::number(suurin), nimi, nimi, false);
}
