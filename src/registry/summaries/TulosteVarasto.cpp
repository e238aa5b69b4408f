/*
 * Keeps a register's saved printout definitions as cards of a companion register. A save runs
 * through several functions here: the store is found or created, a free name is picked, the shared
 * fields are filled and the card is written. The kind words tie this together, since the word
 * written to a card is also the one its searches look for. No state is held between calls, and
 * without a session or a register list the functions return a neutral value.
 */
#include "registry/summaries/TulosteVarasto.h"

#include "Utils/Log.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Tries of " (2)", " (3)", ... before the last one is taken as it is.
constexpr int kNimiYrityksia = 1000;

TClientOikeudet* VarastonOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// The register's own list comes first and the client-wide one is the fallback. The result can
// still be null, so callers test it.
TClientKannat* Kannat(const TKanta* Kanta) {
  TClientKannat* k = Kanta ? Kanta->Lista() : nullptr;
  return k ? k : ClientKannat();
}

}  // namespace

// These words are stored in the cards, so changing one would leave the cards already saved under
// the old word unfound. A value outside the enum gives an empty string.
QString TulosteLajiSana(TTulosteLaji Laji) {
  switch (Laji) {
    case TTulosteLaji::TulEdit: return QStringLiteral("TulEdit");
    case TTulosteLaji::Luettelo: return QStringLiteral("List");
    case TTulosteLaji::Csv: return QStringLiteral("csv");
    case TTulosteLaji::ArvYht: return QStringLiteral("arvyht");
    case TTulosteLaji::ValYht: return QStringLiteral("valyht");
    case TTulosteLaji::PoisYht: return QStringLiteral("poisyht");
    case TTulosteLaji::Tilasto: return QStringLiteral("tilasto");
    case TTulosteLaji::KaytYht: return QStringLiteral("kaytyht");
    case TTulosteLaji::Jakauma: return QStringLiteral("jakauma");
  }
  return QString();
}

QString TulosteLajiEhto(TTulosteLaji Laji) {
  return QStringLiteral("K3=\"") + TulosteLajiSana(Laji).toLower() + QLatin1Char('"');
}

QString TulosteVarastonNimi(const TKanta* Kanta) {
  return Kanta ? Kanta->Nimi() + QStringLiteral(".tul") : QString();
}

TKanta* EtsiTulosteVarasto(const TKanta* Kanta) {
  TClientKannat* kannat = Kannat(Kanta);
  return Kanta && kannat ? kannat->FindRekByName(TulosteVarastonNimi(Kanta)) : nullptr;
}

TKanta* LuoTulosteVarasto(const TKanta* Kanta) {
  if (TKanta* k = EtsiTulosteVarasto(Kanta)) return k;
  TClientKannat* kannat = Kannat(Kanta);
  if (!Kanta || !kannat) return nullptr;
  const QString nimi = TulosteVarastonNimi(Kanta);
  return kannat->CreateRek(nimi, nimi, tulostevarasto::IndeksinKoko);
}

// An existing store is returned before anything is written, so its field 2 definition is left as
// it is. Only when that first lookup fails does the definition of the name field get saved.
TKanta* LuoTulosteKanta(const TKanta* Kanta) {
  if (TKanta* k = EtsiTulosteVarasto(Kanta)) return k;
  TKanta* varasto = LuoTulosteVarasto(Kanta);
  if (!varasto) return nullptr;
  TKenttaMaaritys nimi;
  nimi.SetNumero(tulostevarasto::KenttaNimi);
  nimi.SetTyyppi(0);
  nimi.SetNimi(QStringLiteral("Tulosteen nimi"));
  varasto->TallennaKentanTiedot(tulostevarasto::KenttaNimi, nimi.Maaritys(), LajiKentta);
  return varasto;
}

// With settings school 5 and own school 7, owners 5 and 7 may save and owner 9 may not. If either
// school is 0, or there is no session, nothing is read-only.
bool TulosteVainLuku(int32_t Omistaja) {
  if (Omistaja < 0) return false;
  TClientOikeudet* o = VarastonOikeudet();
  if (!o) return false;
  const int32_t asetukset = o->AsetusIdTulosteet();
  const int32_t koulu = o->KouluIdx();
  return asetukset != 0 && koulu != 0 && Omistaja != asetukset && Omistaja != koulu;
}

int32_t TulosteidenOmistaja() {
  TClientOikeudet* o = VarastonOikeudet();
  return o ? o->AsetusIdTulosteet() : 0;
}

void KirjoitaTulosteenYhteiset(TRekKortti& Kortti, TTulosteLaji Laji, const QString& Nimi, int32_t Omistaja,
                               bool KaikkiKoulut, int32_t VainRyhma) {
  using namespace tulostevarasto;
  // Clearing comes first, so a caller has to add the fields of its own kind after this call.
  Kortti.Clear();
  Kortti.Add(KenttaNimi, Nimi.toUtf8());
  Kortti.Add(KenttaLaji, TulosteLajiSana(Laji).toLatin1());
  Kortti.AddLink(KenttaOmistaja, Omistaja);
  Kortti.AddBoolean(KenttaKaikkiKoulut, KaikkiKoulut);
  if (VainRyhma > 0) Kortti.AddLink(KenttaVainRyhma, VainRyhma);
}

QString VapaaTulosteNimi(const TKanta* Varasto, TTulosteLaji Laji, const QString& Nimi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Varasto) return Nimi;
  // The search line has no escape inside quotes: a double quote of the
  // name matches as any one character.
  auto kaytossa = [&](const QString& Ehdokas) {
    QString haettava = Ehdokas;
    haettava.replace(QLatin1Char('"'), QLatin1Char('?'));
    TPikaHakuOsumat osumat;
    // For a list report named Lista the line is #TUL#K2="Lista" AND K3="list", so the same name
    // under another kind does not count as taken.
    talk->HaeAdvHaku(Varasto->Nimi(),
                     QStringLiteral("#TUL#K2=\"") + haettava + QStringLiteral("\" AND ") + TulosteLajiEhto(Laji),
                     QStringLiteral("K2"), 0, -1, 0, 0, osumat, 0, QStringLiteral(","), -1);
    return !osumat.empty();
  };
  // With "Lista" and "Lista (2)" taken the result is "Lista (3)". Each candidate costs one search,
  // and the suffix is always put on the original name, so suffixes do not pile up.
  if (!kaytossa(Nimi)) return Nimi;
  QString ehdokas = Nimi;
  for (int n = 2; n <= kNimiYrityksia; ++n) {
    ehdokas = Nimi + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    if (!kaytossa(ehdokas)) break;
  }
  return ehdokas;
}

int32_t KirjoitaTulosteKortti(TRekKortti& Kortti, int32_t Numero) {
  // The card's own Write tells nothing of the server's answer.
  auto* kanta = dynamic_cast<TKanta*>(Kortti.Kanta());
  TClientKannat* lista = kanta ? kanta->Lista() : nullptr;
  const int32_t vastaus = lista ? lista->SaveKortti(kanta, Numero > 0 ? Numero : -1, Kortti.Data()) : -1;
  // An overwrite returns the caller's own number and uses the answer only as a sign of success;
  // for a new card the answer is the number. A card without a register list gets -1 and ends in
  // the warning below.
  if (vastaus > 0) return Numero > 0 ? Numero : vastaus;
  TLog::Warning(QStringLiteral("KirjoitaTulosteKortti"),
                QStringLiteral("Card %1 of %2 not written").arg(Numero).arg(Kortti.Kanta() ? Kortti.Kanta()->Nimi()
                                                                                           : QString()));
  return 0;
}

bool PoistaTulosteKortti(const TKanta* Varasto, int32_t Numero) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Varasto || Numero <= 0) return false;
  const QByteArray virheet = talk->PoistaKortti(Varasto->Nimi(), false, Numero, 0, QString());
  // The reply is the error text, so an empty one means the card was deleted.
  if (virheet.isEmpty()) return true;
  TLog::Warning(QStringLiteral("PoistaTulosteKortti"),
                QStringLiteral("Card %1 of %2 not deleted: %3").arg(Numero).arg(Varasto->Nimi(),
                                                                               QString::fromUtf8(virheet)));
  return false;
}
