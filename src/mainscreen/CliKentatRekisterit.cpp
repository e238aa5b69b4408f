/*
 * Builds the list of registers offered to the user, sorted into titled groups, and filters it by
 * access rights. The school type is fetched or given first, because it decides whether a
 * type-specific group is added. Rakenna then adds the fixed name lists in order and finally the
 * remaining names known to Kannat, sorted by display name. LisaaRekisteri is the single gate for
 * additions and drops unwanted, repeated, unknown and hidden names. The object owns the entries,
 * and SallitutRekisterit hands out plain pointers to them.
 */
#include "mainscreen/CliKentatRekisterit.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/FileUtils.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

struct TKatalogiRyhma {
  int32_t Teksti;
  const char* Oletus;
  QStringList Nimet;
};

// The order of names here and in the lists below is the order in which they appear in their group.
// The list is built at the first call and then shared.
const QStringList& KatalogiRekisterit() {
  static const QStringList n{QStringLiteral("OppHenk"), QStringLiteral("OptHenk"), QStringLiteral("hnehenk"),
                             QStringLiteral("pkhenk")};
  return n;
}

const QStringList& KatalogiApuRekisterit() {
  static const QStringList n{QStringLiteral("Opsi"),       QStringLiteral("Kurssit"),      QStringLiteral("Lk"),
                             QStringLiteral("Arvosana"),   QStringLiteral("kurtype"),      QStringLiteral("keskiarvot"),
                             QStringLiteral("Asteikot"),   QStringLiteral("Hakijat"),      QStringLiteral("henkilokunta"),
                             QStringLiteral("sijaiset"),   QStringLiteral("laskutus")};
  return n;
}

const QStringList& KatalogiYllapito() {
  static const QStringList n{QStringLiteral("kouluntiedot"), QStringLiteral("passwd"),     QStringLiteral("groups"),
                             QStringLiteral("wpasswd"),      QStringLiteral("lomakkeet"),  QStringLiteral("ownloaders"),
                             QStringLiteral("backup"),       QStringLiteral("log"),        QStringLiteral("viestijono"),
                             QStringLiteral("querys"),       QStringLiteral("asetukset"),  QStringLiteral("scheduling"),
                             QStringLiteral("tuplat")};
  return n;
}

const QStringList& KatalogiAmm() {
  static const QStringList n{QStringLiteral("hankintasop"), QStringLiteral("tyossaopp"),   QStringLiteral("kouluttajat"),
                             QStringLiteral("koulutustark"), QStringLiteral("suornaytot"), QStringLiteral("tyossaohj"),
                             QStringLiteral("suortopit"),   QStringLiteral("tutkinnot"),   QStringLiteral("koulohjelmat"),
                             QStringLiteral("suorhyvluvut"), QStringLiteral("osaamalat"),  QStringLiteral("tutknimike")};
  return n;
}

const QStringList& KatalogiPk() {
  static const QStringList n{QStringLiteral("iltapvtoimjpaikat"), QStringLiteral("kuljetus"), QStringLiteral("istunnot"),
                             QStringLiteral("ilmtiedot"),         QStringLiteral("tapaturmat"), QStringLiteral("tuki"),
                             QStringLiteral("tukitoimet")};
  return n;
}

// Case is ignored, so "opphenk" from the database counts as the "OppHenk" of the fixed list.
bool KatalogiOnJo(const std::vector<std::unique_ptr<TRekisteriMaaritys>>& Lista, const QString& Nimi) {
  return std::any_of(Lista.begin(), Lista.end(),
                     [&](const auto& r) { return r->KantaNimi.compare(Nimi, Qt::CaseInsensitive) == 0; });
}

}  // namespace

// Codes 11, 12 and 19 give ktPK, and 20 to 29 give ktAMM. Others, such as 13, 30 or the 0 used for
// unreadable text, give ktMUU.
Koulutyyppi KoulutyyppiKoodista(int32_t Koodi) {
  if (Koodi == 11 || Koodi == 12 || Koodi == 19) return ktPK;
  if (Koodi >= 20 && Koodi < 30) return ktAMM;
  return ktMUU;
}

Koulutyyppi HaeKoulutyyppi(TVuDerovuTalk* Talk) {
  // Without a connection or rights the type is unknown, and ktMUU leaves out the type-specific
  // group.
  if (!Talk || !Talk->Oikeudet()) return ktMUU;
  // An index of zero or less means no school is chosen, and school 1 is used instead.
  const int32_t koulu = Talk->Oikeudet()->KouluIdx() > 0 ? Talk->Oikeudet()->KouluIdx() : 1;
  // The hit text of a search sorted by the field path is the path's value
  // (in the server's order: plain text, not a typed value).
  TPikaHakuOsumat osumat;
  // For school 3 the condition reads V1="3".
  Talk->HaeHaku(QStringLiteral("kouluntiedot"), QStringLiteral("V1=\"%1\"").arg(koulu), QStringLiteral("#K88^K2"),
                osumat);
  if (osumat.empty()) return ktMUU;
  bool ok = false;
  // Spaces around the number are allowed: " 21 " gives 21 and so ktAMM. Text such as "21a" fails
  // to convert and counts as 0.
  const int32_t t = osumat.front().Nimi.trimmed().toInt(&ok);
  return KoulutyyppiKoodista(ok ? t : 0);
}

// FKKTyyppi is set before Rakenna runs, which reads it to choose the groups.
TSelkarRekisterit::TSelkarRekisterit(TVuDerovuTalk* Talk, TClientKannat* Kannat) : FKKTyyppi(HaeKoulutyyppi(Talk)) {
  Rakenna(Kannat);
}

TSelkarRekisterit::TSelkarRekisterit(TClientKannat* Kannat, Koulutyyppi Tyyppi) : FKKTyyppi(Tyyppi) {
  Rakenna(Kannat);
}

TSelkarRekisterit::~TSelkarRekisterit() = default;

void TSelkarRekisterit::Rakenna(TClientKannat* Kannat) {
  // Without Kannat the list stays empty.
  if (!Kannat) return;
  const QString rek = LocText(5740, QStringLiteral("Rekisterit"));
  const QString apu = LocText(5739, QStringLiteral("Apurekisterit"));
  const QString yll = LocText(5738, QStringLiteral("Ylläpidon rekisterit"));
  const QString kt = LocText(6924, QStringLiteral("Koulutyyppikohtaiset"));
  const QString muut = LocText(5737, QStringLiteral("Muut rekisterit"));
  // The fixed groups go in first. A name is accepted once, so the last group gets just what these
  // have not taken.
  for (const QString& n : KatalogiRekisterit()) LisaaRekisteri(Kannat, n, rek, nullptr);
  for (const QString& n : KatalogiApuRekisterit()) LisaaRekisteri(Kannat, n, apu, nullptr);
  for (const QString& n : KatalogiYllapito()) LisaaRekisteri(Kannat, n, yll, nullptr);
  // For other school types these names are not lost: if Kannat lists them, they end up in the last
  // group.
  if (FKKTyyppi == ktAMM)
    for (const QString& n : KatalogiAmm()) LisaaRekisteri(Kannat, n, kt, nullptr);
  if (FKKTyyppi == ktPK)
    for (const QString& n : KatalogiPk()) LisaaRekisteri(Kannat, n, kt, nullptr);

  // The remaining registers are gathered apart, so that they can be sorted without disturbing the
  // fixed order of the groups before them.
  std::vector<std::unique_ptr<TRekisteriMaaritys>> muutLista;
  const std::unique_ptr<TSafeStringList> nimet = Kannat->Kannat();
  for (int i = 0; i < nimet->Count(); ++i) {
    const QString n = nimet->Get(i);
    // Saved field lists, searches and printouts are registers too.
    if (n.contains(QLatin1String(".knt")) || n.contains(QLatin1String(".hku")) || n.contains(QLatin1String(".tul")))
      continue;
    LisaaRekisteri(Kannat, n, muut, &muutLista);
  }
  // Sorted by the name shown, not the database name; equal names keep the order in which Kannat
  // gave them.
  std::stable_sort(muutLista.begin(), muutLista.end(),
                   [](const auto& a, const auto& b) { return CompareSortKeyFi(a->Nimi, b->Nimi) < 0; });
  for (auto& r : muutLista) FRekisterit.push_back(std::move(r));
}

// Adds one register, to Muut if given and otherwise straight to FRekisterit. Names that fail a
// check are skipped silently, so the fixed lists may name registers that this database does not
// have.
void TSelkarRekisterit::LisaaRekisteri(TClientKannat* Kannat, const QString& Nimi, const QString& Ryhma,
                                       std::vector<std::unique_ptr<TRekisteriMaaritys>>* Muut) {
  // Leaves out names ending in "suor", starting with "rollback" or ending in ".poi", in the fixed
  // lists as well.
  for (const char* maski : {"*suor", "rollback*", "*.poi"})
    if (MatchesMask(Nimi, QLatin1String(maski))) return;
  // Both lists are searched, since entries in Muut are not yet in FRekisterit.
  if (KatalogiOnJo(FRekisterit, Nimi) || (Muut && KatalogiOnJo(*Muut, Nimi))) return;
  TKanta* kanta = Kannat->FindRekByName(Nimi);
  if (!kanta) return;
  QString nayta = kanta->LokalisoituRekisteriNimi(Kannat->Kieli());
  // The localised name "hide" is a marker, not a title. Such a register is skipped unless
  // AdminMode is on, when "log", for example, is shown as "hide (log)".
  if (nayta == QLatin1String("hide")) {
    if (!SelkarSettings().AdminMode) return;
    nayta = QStringLiteral("hide (%1)").arg(Nimi);
  }
  // A register without a localised name is shown under its database name.
  if (nayta.isEmpty()) nayta = Nimi;
  auto r = std::make_unique<TRekisteriMaaritys>();
  r->Nimi = nayta;
  r->KantaNimi = Nimi;
  r->ParentNimi = Ryhma;
  if (Muut)
    Muut->push_back(std::move(r));
  else
    FRekisterit.push_back(std::move(r));
}

// Rights are checked by database name at each call, so the result follows the rights passed in.
// Null rights give an empty list. The pointers belong to this object and must not be used after it
// is gone.
TRekisteriMaaritysLista TSelkarRekisterit::SallitutRekisterit(TClientOikeudet* Oikeudet) const {
  TRekisteriMaaritysLista lista;
  for (const auto& r : FRekisterit)
    if (Oikeudet && Oikeudet->KannanAvausSallittu(r->KantaNimi)) lista.push_back(r.get());
  return lista;
}
