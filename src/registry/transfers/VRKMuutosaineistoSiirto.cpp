/*
 * Reads population-register change lines into persons, folds guardians into the rows of their
 * students, and hands the result to the import as quoted values. TFromVRKLoader::Open drives the
 * order: ParsaaRivi cuts a line into fixed-length groups, change parts take their values from
 * character positions, PoistaTyhjat and HuoltajatToOpiskelijat settle who stays, and
 * GetSiirtoKentat then fixes the columns. GetSiirtorivi depends on those columns, so it gives
 * useful rows only after that call. Persons are owned by FHenkilot, while FHetuIndeksi holds plain
 * pointers into it and must be rebuilt after a removal. TaydennaKortit works at the far end, on
 * the cards made from the rows.
 */
#include "registry/transfers/VRKMuutosaineistoSiirto.h"

#include <QDate>
#include <QSet>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"

namespace {

// Stands in a column for which the person has no change part. It must differ from an empty value,
// which is how a removal is sent: TaydennaKortit keeps the old value for the first and writes the
// second.
const QString kVrkNull = QStringLiteral("@NULL@");

// Falls back to language 1 when there is no locale. Language 2 is the one that makes
// TVrkMpKotiosoite prefer the second street name.
int32_t VrkKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

TKanta* VrkOppHenk() {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
}

// Characters Alku..Loppu of a group, counted from 1.
QString VrkOsa(const QString& Ryhma, int Alku, int Loppu) { return Ryhma.mid(Alku - 1, Loppu - Alku + 1); }

QString VrkPvm(const QString& VVVVKKPP) { return ApplySiirtoConversion(QStringLiteral("VVVVKKPP"), VVVVKKPP, false); }

// Blank or non-numeric text gives -1, so callers can tell it from a real 0; several of them clamp
// or range-check it for that reason.
int VrkNumero(const QString& S) { return StrToIntDef(Trim(S), -1); }

// A part read from fixed positions of its group: the value (trimmed or as
// it stands, or a date) and the start date, when the group has one.
class TVrkMpOsa : public TVrkMuutosPala {
 public:
  // mSellaan keeps blanks as they are, mTrimmattu cuts them from the ends, and mPvm converts a
  // date.
  enum TMuoto : uint8_t { mSellaan, mTrimmattu, mPvm };
  // Alku and Loppu are inclusive and counted from 1. Positions 1-3 hold the group code and 4 the
  // change type, so values begin at 5 or later. PvmAlku 0 means the group gives no start date, and
  // the part then keeps date 0.
  TVrkMpOsa(int32_t Tapa, const char* Koodi, int Alku, int Loppu, TMuoto Muoto, int PvmAlku = 0)
      : TVrkMuutosPala(Tapa), FKoodi(QString::fromLatin1(Koodi)), FAlku(Alku), FLoppu(Loppu), FMuoto(Muoto),
        FPvmAlku(PvmAlku) {}
  QString GetKenttakoodi() const override { return FKoodi; }
  void SetMuutosPala(const QString& PalaData) override {
    const QString v = VrkOsa(PalaData, FAlku, FLoppu);
    FMuutosData = FMuoto == mTrimmattu ? Trim(v) : FMuoto == mPvm ? VrkPvm(v) : v;
    // A start date takes eight characters. For TVrkMpSukunimi the name is at 5-104 and the date at
    // 205-212, inside a group of 213.
    if (FPvmAlku > 0) SetAlkuPvm(VrkOsa(PalaData, FPvmAlku, FPvmAlku + 7));
  }

 private:
  QString FKoodi;
  int FAlku, FLoppu;
  TMuoto FMuoto;
  int FPvmAlku;
};

// A coded value at position 5 turned into the text of a choice of the
// student register's field.
class TVrkMpValinta : public TVrkMuutosPala {
 public:
  // Valinnat is indexed by the code in the data and gives the choice number in the register's
  // field; Pvm tells whether a start date follows the code.
  TVrkMpValinta(int32_t Tapa, const char* Koodi, int32_t Kentta, std::vector<int> Valinnat, bool Pvm)
      : TVrkMuutosPala(Tapa), FKoodi(QString::fromLatin1(Koodi)), FKentta(Kentta), FValinnat(std::move(Valinnat)),
        FPvm(Pvm) {}
  QString GetKenttakoodi() const override { return FKoodi; }
  void SetMuutosPala(const QString& PalaData) override {
    // FValinnat[c]: the choice of code c; 0 for none.
    const int c = VrkNumero(VrkOsa(PalaData, 5, 5));
    // A blank code (-1) or one past the table falls to choice 0, which GetKentanRolValue turns
    // into an empty text.
    const int valinta = c >= 0 && c < static_cast<int>(FValinnat.size()) ? FValinnat[static_cast<size_t>(c)] : 0;
    FMuutosData = TVrkHelper::GetKentanRolValue(FKentta, valinta);
    if (FPvm) SetAlkuPvm(VrkOsa(PalaData, 6, 13));
  }

 private:
  QString FKoodi;
  int32_t FKentta;
  std::vector<int> FValinnat;
  bool FPvm;
};

// Muoto is written as a bare enumerator name, since the macro adds the class qualifier. The
// positions must fit the length TietoryhmanPituus gives for the group that creates the class in
// ParsaaTietoryhmat.
#define SELKAR_VRK_OSA(Luokka, Koodi, Alku, Loppu, Muoto, PvmAlku)                                  \
  class Luokka final : public TVrkMpOsa {                                                          \
   public:                                                                                         \
    explicit Luokka(int32_t Tapa) : TVrkMpOsa(Tapa, Koodi, Alku, Loppu, TVrkMpOsa::Muoto, PvmAlku) {} \
  };
// Two classes may fill the same field from different groups: TVrkMpSukunimi and
// TVrkMpSukunimiMuutos both target K2, and AddUniqueSiirtopala then keeps the one with the later
// start date.
SELKAR_VRK_OSA(TVrkMpAidinkieli, "K43^K3", 5, 6, mSellaan, 0)
SELKAR_VRK_OSA(TVrkMpSukunimi, "K2", 5, 104, mTrimmattu, 205)
SELKAR_VRK_OSA(TVrkMpEtunimet, "K3", 105, 204, mTrimmattu, 205)
SELKAR_VRK_OSA(TVrkMpSukunimiMuutos, "K2", 5, 104, mTrimmattu, 107)
SELKAR_VRK_OSA(TVrkMpEtunimetMuutos, "K3", 5, 104, mTrimmattu, 107)
SELKAR_VRK_OSA(TVrkMpKansalaisuus, "K50^K3", 5, 7, mSellaan, 9)
SELKAR_VRK_OSA(TVrkMpSyntymaKotikunta, "K63^K3", 5, 7, mSellaan, 0)
SELKAR_VRK_OSA(TVrkMpUlkomainenSyntymaMaa, "K1703", 5, 7, mSellaan, 0)
SELKAR_VRK_OSA(TVrkMpKuolinpaiva, "K64", 5, 12, mPvm, 0)
SELKAR_VRK_OSA(TVrkMpTurvakieltoLoppu, "K1741", 5, 12, mPvm, 0)
SELKAR_VRK_OSA(TVrkMpKotikunta, "K60^K3", 5, 7, mSellaan, 0)
SELKAR_VRK_OSA(TVrkMpKuntaanMuuttopaiva, "K61", 8, 15, mPvm, 0)
SELKAR_VRK_OSA(TVrkMpAsuinkunta, "K62^K3", 5, 7, mSellaan, 8)
SELKAR_VRK_OSA(TVrkMpSuomeenMuuttopaiva, "K54", 5, 12, mPvm, 0)
SELKAR_VRK_OSA(TVrkMpMuuttomaa, "K53^K3", 5, 7, mSellaan, 0)
SELKAR_VRK_OSA(TVrkMpUskontokunta, "K58^K2", 5, 10, mSellaan, 11)
SELKAR_VRK_OSA(TVrkMpSahkopostiosoite, "K33", 7, 261, mTrimmattu, 262)
SELKAR_VRK_OSA(TVrkMpKutsumanimi, "K4", 5, 104, mTrimmattu, 107)
#undef SELKAR_VRK_OSA

class TVrkMpSukupuoli final : public TVrkMpValinta {
 public:
  // Group 3 is five characters long, so the code is its last character and there is no room for a
  // date.
  explicit TVrkMpSukupuoli(int32_t Tapa) : TVrkMpValinta(Tapa, "K6", 6, {0, 1, 2}, false) {}
};

class TVrkMpSiviilisaaty final : public TVrkMpValinta {
 public:
  // Nine codes fold into four choices: 3, 4 and 7 give choice 3, 2 and 6 give choice 2, and 5 and
  // 8 give choice 4. Code 9 is outside the table and gives an empty text.
  explicit TVrkMpSiviilisaaty(int32_t Tapa) : TVrkMpValinta(Tapa, "K40", 40, {0, 1, 2, 3, 3, 4, 2, 3, 4}, true) {}
};

class TVrkMpUskontokuntalaji final : public TVrkMpValinta {
 public:
  // The order differs from the register's: code 1 is choice 3, code 2 is choice 1 and code 3 is
  // choice 2, while 4 and 5 map to themselves.
  explicit TVrkMpUskontokuntalaji(int32_t Tapa) : TVrkMpValinta(Tapa, "K41", 41, {0, 3, 1, 2, 4, 5}, true) {}
};

// The start of a protection order: the date of the line's changes.
class TVrkMpTurvakieltoAlku final : public TVrkMuutosPala {
 public:
  // Group 15 holds just the end date at 5-12, so the start has to come from the line's head,
  // through ParsaaRivi and ParsaaTietoryhmat.
  TVrkMpTurvakieltoAlku(int32_t Tapa, const QString& RivinPvm) : TVrkMuutosPala(Tapa), FRivinPvm(RivinPvm) {}
  QString GetKenttakoodi() const override { return QStringLiteral("K1740"); }
  void SetMuutosPala(const QString&) override { FMuutosData = VrkPvm(FRivinPvm); }

 private:
  QString FRivinPvm;
};

// The street address line of a group 101.
class TVrkMpKotiosoite final : public TVrkMuutosPala {
 public:
  using TVrkMuutosPala::TVrkMuutosPala;
  QString GetKenttakoodi() const override { return QStringLiteral("K20"); }
  void SetMuutosPala(const QString& PalaData) override {
    const int32_t kieli = VrkKieli();
    const QString fi = Trim(VrkOsa(PalaData, 5, 104)), sv = Trim(VrkOsa(PalaData, 105, 204));
    QString katu = kieli == 2 ? sv : fi;
    // When the name in the preferred language is blank the other language is used, so a street is
    // lost only if both are blank.
    if (katu.isEmpty()) katu = kieli == 2 ? fi : sv;
    // A blank number becomes 0 and is then left out of the apartment: "005" with "b" gives "5b",
    // while "000" with "b" gives "b".
    const int numero = std::max(0, VrkNumero(VrkOsa(PalaData, 213, 215)));
    const QString kirjain = Trim(VrkOsa(PalaData, 216, 216));
    const QString huoneisto = numero != 0 ? QString::number(numero) + kirjain : kirjain;
    FMuutosData = TParsingUtils::ParseLahiosoite(katu, Trim(VrkOsa(PalaData, 205, 211)),
                                                 Trim(VrkOsa(PalaData, 212, 212)), huoneisto, kieli);
    SetAlkuPvm(VrkOsa(PalaData, 222, 229));
  }
};

// The postal line of a group 101: the code's entry of the postal-code
// register.
class TVrkMpPostiosoite final : public TVrkMuutosPala {
 public:
  using TVrkMuutosPala::TVrkMuutosPala;
  QString GetKenttakoodi() const override { return QStringLiteral("K21"); }
  void SetMuutosPala(const QString& PalaData) override {
    const QString koodi = Trim(VrkOsa(PalaData, 217, 221));
    // Cleared first, so that a code of the wrong length, a missing connection or a search without
    // hits leaves an empty value.
    FMuutosData.clear();
    if (koodi.size() == 5)
      if (TVuDerovuTalk* talk = SelkarTalk()) {
        TPikaHakuOsumat osumat;
        talk->HaeLinkCache(QStringLiteral("postinro"), QStringLiteral("K2+\" \"+K3"), koodi + u'*', 0, 1, false,
                           osumat, false, -1, QString());
        if (!osumat.empty()) FMuutosData = Trim(osumat.front().Nimi);
      }
    // The same date as in TVrkMpKotiosoite. Street and postal line are therefore replaced or
    // refused together, and an address is not mixed from two groups.
    SetAlkuPvm(VrkOsa(PalaData, 222, 229));
  }
};

// The guardian part of a person's own field, by its target.
std::unique_ptr<TVrkMuutosPala> VrkHuoltajanPala(const QString& Koodi, int32_t Tapa) {
  // Maps a person's own field to its counterpart in the guardian row, for example K2 to K90 and K5
  // to K114. Fields without a counterpart, such as K40, give nullptr and AddHuoltaja passes over
  // them.
  if (Koodi == QLatin1String("K5")) return std::make_unique<TVrkMpHuoltajanHetu>(Tapa);
  if (Koodi == QLatin1String("K2")) return std::make_unique<TVrkMpHuoltajanSukunimi>(Tapa);
  if (Koodi == QLatin1String("K3")) return std::make_unique<TVrkMpHuoltajanEtunimet>(Tapa);
  if (Koodi == QLatin1String("K20")) return std::make_unique<TVrkMpHuoltajanLahiosoite>(Tapa);
  if (Koodi == QLatin1String("K21")) return std::make_unique<TVrkMpHuoltajanPostiosoite>(Tapa);
  if (Koodi == QLatin1String("K33")) return std::make_unique<TVrkMpHuoltajanSahkoposti>(Tapa);
  if (Koodi == QLatin1String("K4")) return std::make_unique<TVrkMpHuoltajanKutsumanimi>(Tapa);
  if (Koodi == QLatin1String("K50^K3")) return std::make_unique<TVrkMpHuoltajanKansalaisuus>(Tapa);
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Parts and relations

void TVrkMuutosPala::SetAlkuPvm(const QString& Pvm) {
  const QDate d = QDate::fromString(Pvm, QStringLiteral("yyyyMMdd"));
  // A partial date such as "20240500" is not valid and becomes 0, which AddUniqueSiirtopala ranks
  // before any real date of the register.
  FAlkuPvm = Pvm.size() == 8 && d.isValid() ? QDateToDateTime(d) : 0;
}

void THuoltajuusSuhde::SetHuoltajanTyyppi(const QString& Rivi) {
  int valinta = 0;
  // Codes 2 and 6 share choice 2, while 3 and 4 become choices 7 and 8. Other codes, blank
  // included, leave 0 and so an empty type.
  switch (VrkNumero(VrkOsa(Rivi, 16, 16))) {
    case 1:
      valinta = 1;
      break;
    case 2:
    case 6:
      valinta = 2;
      break;
    case 3:
      valinta = 7;
      break;
    case 4:
      valinta = 8;
      break;
    default:
      break;
  }
  HuolTyyppi = TVrkHelper::GetKentanRolValue(92, valinta);
}

QString TVrkHelper::GetKentanRolValue(int32_t KenttaNumero, int32_t RolIndex) {
  if (RolIndex <= 0) return {};
  TSelkarKentat* kentat = SelkarKentat();
  TKanta* opp = VrkOppHenk();
  // Without the field definitions or the OppHenk register there is no definition to ask, and the
  // text is empty.
  const TKenttaMaaritys* m = kentat && opp ? kentat->Kentta(opp, KenttaNumero) : nullptr;
  return m ? m->Rol(RolIndex, VrkKieli()) : QString();
}

// The length counts the code and the change type but not the separator after the group. Groups
// that ParsaaTietoryhmat makes no parts of need their length here too, because it is used to step
// over them.
int32_t TietoryhmanPituus(int32_t Koodi) {
  static const QHash<int32_t, int32_t> pituudet = {
      {1, 16},   {2, 6},    {3, 5},    {4, 213},  {5, 123},  {6, 5},    {7, 24},   {8, 7},    {9, 57},
      {10, 13},  {11, 15},  {12, 23},  {13, 12},  {14, 12},  {15, 12},  {16, 21},  {101, 237}, {102, 237},
      {103, 125}, {104, 183}, {105, 183}, {201, 36}, {204, 15}, {205, 23}, {206, 23}, {208, 11}, {209, 13},
      {210, 12}, {211, 7},  {212, 7},  {213, 23}, {241, 36}, {242, 36}, {243, 36}, {251, 44}, {252, 44},
      {253, 44}, {301, 25}, {302, 25}, {303, 28}, {304, 43}, {305, 43}, {306, 24}, {307, 49}, {308, 15},
      {309, 35}, {316, 23}, {317, 31}, {351, 24}, {352, 7},  {353, 13}, {354, 20}, {355, 34}, {401, 43},
      {402, 26}, {403, 26}, {405, 5},  {407, 21}, {410, 6},  {420, 30}, {421, 277}, {422, 74}, {423, 123},
      {424, 125}, {425, 183}, {451, 216}, {452, 34}, {453, 205}, {471, 12}, {472, 5}, {473, 5}, {474, 9},
      {902, 102}};
  return pituudet.value(Koodi, 0);
}

// ---------------------------------------------------------------------------
// TVrkHenkilo

TVrkHenkilo::TVrkHenkilo() = default;
TVrkHenkilo::~TVrkHenkilo() = default;

// The part's row, field and start date must be set before the call, since they decide the outcome.
// On true the ownership has moved and Pala is empty; on false the caller still holds the part.
bool TVrkHenkilo::AddUniqueSiirtopala(std::unique_ptr<TVrkMuutosPala>& Pala) {
  const QString koodi = Pala->GetKenttakoodi();
  for (auto& p : FSiirtopalat) {
    // The row belongs to the key, so K114 of row 1 and K114 of row 2 live side by side.
    if (p->RiviNro != Pala->RiviNro || p->GetKenttakoodi() != koodi) continue;
    // Equal dates keep the part that came first. That includes two parts without a date, as both
    // have 0.
    if (Pala->AlkuPvm() <= p->AlkuPvm()) return false;
    p = std::move(Pala);
    return true;
  }
  FSiirtopalat.push_back(std::move(Pala));
  return true;
}

TVrkMuutosPala* TVrkHenkilo::GetPala(const QString& Koodi) const {
  for (auto it = FSiirtopalat.rbegin(); it != FSiirtopalat.rend(); ++it)
    if (!(*it)->HuoltajaPala() && (*it)->GetKenttakoodi() == Koodi) return it->get();
  return nullptr;
}

TVrkMuutosPala* TVrkHenkilo::GetHuoltajaPala(int32_t Rivi, const QString& Koodi) const {
  for (auto it = FSiirtopalat.rbegin(); it != FSiirtopalat.rend(); ++it)
    if ((*it)->HuoltajaPala() && (*it)->RiviNro == Rivi && (*it)->GetKenttakoodi() == Koodi) return it->get();
  return nullptr;
}

int32_t TVrkHenkilo::HuoltajanRivi(const QString& Hetu) const {
  // The class test limits the match to guardian identity parts, so the person's own number in a K5
  // part is not taken for a guardian. Rows start from 1, which leaves 0 free to mean no row.
  for (const auto& p : FSiirtopalat)
    if (dynamic_cast<const TVrkMpHuoltajanHetu*>(p.get()) && p->FMuutosData == Hetu) return p->RiviNro;
  return 0;
}

void TVrkHenkilo::AddHuoltaja(int32_t Rivi, const TVrkHenkilo& Huoltaja) {
  for (const auto& p : Huoltaja.SiirtoPalat()) {
    // The guardian may be a student with guardian rows too; those must not be carried into this
    // person's row.
    if (p->HuoltajaPala()) continue;
    std::unique_ptr<TVrkMuutosPala> h = VrkHuoltajanPala(p->GetKenttakoodi(), p->FMuutostapa);
    if (!h) continue;
    // GetMuutosData gives an empty text for change type 4, so a removal in the guardian's data
    // reaches the row as an empty value.
    h->SetMuutosPala(p->GetMuutosData());
    h->RiviNro = Rivi;
    // Guardian parts have no start date, so a part already in this row and field stays and the new
    // one is freed at the end of the round.
    AddUniqueSiirtopala(h);
  }
}

void TVrkHenkilo::AddHuoltaja(int32_t Rivi, const QString& HuoltajanHetu) {
  std::unique_ptr<TVrkMuutosPala> h = std::make_unique<TVrkMpHuoltajanHetu>(3);
  h->SetMuutosPala(HuoltajanHetu);
  h->RiviNro = Rivi;
  AddUniqueSiirtopala(h);
}

void TVrkHenkilo::AddHuoltajuus(const THuoltajuusSuhde& Huoltajuus, const TVrkHenkilo* Huoltaja) {
  // The row is looked up by number first, so a guardian already on the card gets the type in the
  // existing row instead of a second row.
  int32_t rivi = HuoltajanRivi(Huoltajuus.HuolHetu);
  if (rivi == 0) {
    // FHuoltajaCount holds the card's row count when the card has been read: with two rows there,
    // a new guardian goes to row 3. Setting the count after this would make rows collide.
    rivi = ++FHuoltajaCount;
    // Both branches put a K114 part in the row. In the first it comes from the K5 part that
    // AddHenkilo gives a person, and later relations find the row by it.
    if (Huoltaja)
      AddHuoltaja(rivi, *Huoltaja);
    else
      AddHuoltaja(rivi, Huoltajuus.HuolHetu);
  }
  std::unique_ptr<TVrkMuutosPala> t = std::make_unique<TVrkMpHuoltajanTyyppi>(3);
  t->SetMuutosPala(Huoltajuus.HuolTyyppi);
  t->RiviNro = rivi;
  AddUniqueSiirtopala(t);
}

// ---------------------------------------------------------------------------
// TVrkSiirtolista

TVrkSiirtolista::TVrkSiirtolista() = default;
TVrkSiirtolista::~TVrkSiirtolista() = default;

TVrkHenkilo* TVrkSiirtolista::FindHenkilo(const QString& Hetu) const { return FHetuIndeksi.value(Hetu, nullptr); }

// Does not look for an existing person, so callers try FindHenkilo first.
TVrkHenkilo* TVrkSiirtolista::AddHenkilo(const QString& Hetu) {
  auto h = std::make_unique<TVrkHenkilo>();
  h->SetHetu(Hetu);
  // The identity number is itself a part, so that the K5 column is in the output. For this reason
  // a person with one part counts as unchanged in PoistaTyhjat.
  std::unique_ptr<TVrkMuutosPala> p = std::make_unique<TVrkMpHetu>(3);
  p->SetMuutosPala(Hetu);
  h->AddUniqueSiirtopala(p);
  FHenkilot.push_back(std::move(h));
  // The index can hold a plain pointer because the person is on the heap and does not move when
  // the vector grows.
  FHetuIndeksi.insert(Hetu, FHenkilot.back().get());
  return FHenkilot.back().get();
}

void TVrkSiirtolista::Indeksoi() {
  FHetuIndeksi.clear();
  for (const auto& h : FHenkilot) FHetuIndeksi.insert(h->Hetu(), h.get());
}

template <class P>
void TVrkSiirtolista::Poista(P Poistettava) {
  std::erase_if(FHenkilot, [&](const std::unique_ptr<TVrkHenkilo>& h) { return Poistettava(*h); });
  // Removed persons are destroyed, and the old index would still point to them.
  Indeksoi();
}

void TVrkSiirtolista::ParsaaRivi(const QString& OrigRivi) {
  QString hetu = OrigRivi.mid(0, 11);
  int siirto = 0;
  // The number is tried at the start of the line and then three characters in; a line with neither
  // is passed over. The shift moves the date as well: it is read from offset 14 or 17.
  if (!CheckHetu(hetu, false, false)) {
    hetu = OrigRivi.mid(3, 11);
    siirto = 3;
    if (!CheckHetu(hetu, false, false)) return;
  }
  const qsizetype viiva = OrigRivi.indexOf(u'|');
  // Checked before the person is added, so a line without data groups leaves no trace in the list.
  if (viiva < 0) return;
  const QString pvm = OrigRivi.mid(14 + siirto, 8);
  TVrkHenkilo* h = FindHenkilo(hetu);
  // A person may have several lines; their groups gather in the same object.
  if (!h) h = AddHenkilo(hetu);
  ParsaaTietoryhmat(OrigRivi.mid(viiva + 1), *h, pvm);
}

void TVrkSiirtolista::ParsaaTietoryhmat(const QString& Data, TVrkHenkilo& Henkilo, const QString& Pvm) {
  qsizetype p = 0;
  while (p + 1 < Data.size()) {
    // Text that is no number becomes code 0, which has no length and is handled as an unknown
    // group.
    const int32_t koodi = std::max(0, VrkNumero(Data.mid(p, 3)));
    const int32_t pituus = TietoryhmanPituus(koodi);
    const QString ryhma = Data.mid(p, pituus);
    // One more than the length, to pass the separator. The position moves before any check, so
    // each continue below resumes from a later place.
    p += pituus + 1;
    if (pituus == 0 || ryhma.size() < pituus) {
      // Passed over up to the next separator.
      const qsizetype seuraava = Data.indexOf(u'|', p);
      // A group cut short by the end of the line ends up here, as the position is then past the
      // data. For an unknown code, "999abc|002..." continues from "002".
      if (seuraava < 0) return;
      p = seuraava + 1;
      continue;
    }
    const int32_t tapa = VrkNumero(ryhma.mid(3, 1));
    // Other change types are ignored, together with a blank one, which reads as -1.
    if (tapa != 1 && tapa != 3 && tapa != 4 && tapa != 6) continue;
    std::vector<std::unique_ptr<TVrkMuutosPala>> palat;
    switch (koodi) {
      case 2:
        palat.push_back(std::make_unique<TVrkMpAidinkieli>(tapa));
        break;
      case 3:
        palat.push_back(std::make_unique<TVrkMpSukupuoli>(tapa));
        break;
      case 4:
        palat.push_back(std::make_unique<TVrkMpSukunimi>(tapa));
        palat.push_back(std::make_unique<TVrkMpEtunimet>(tapa));
        break;
      case 5: {
        // The offset counts from 0, so this is positions 105-106, between the name and its date at
        // 107. It tells which name the group changes; other kinds make no part.
        const int laji = VrkNumero(ryhma.mid(104, 2));
        if (laji == 1) palat.push_back(std::make_unique<TVrkMpSukunimiMuutos>(tapa));
        if (laji == 2) palat.push_back(std::make_unique<TVrkMpEtunimetMuutos>(tapa));
        break;
      }
      case 7:
        palat.push_back(std::make_unique<TVrkMpKansalaisuus>(tapa));
        break;
      case 8:
        palat.push_back(std::make_unique<TVrkMpSyntymaKotikunta>(tapa));
        break;
      case 9:
        palat.push_back(std::make_unique<TVrkMpUlkomainenSyntymaMaa>(tapa));
        break;
      case 10:
        palat.push_back(std::make_unique<TVrkMpSiviilisaaty>(tapa));
        break;
      case 13:
        palat.push_back(std::make_unique<TVrkMpKuolinpaiva>(tapa));
        break;
      case 15:
        palat.push_back(std::make_unique<TVrkMpTurvakieltoAlku>(tapa, Pvm));
        palat.push_back(std::make_unique<TVrkMpTurvakieltoLoppu>(tapa));
        break;
      case 101:
        palat.push_back(std::make_unique<TVrkMpKotiosoite>(tapa));
        palat.push_back(std::make_unique<TVrkMpPostiosoite>(tapa));
        break;
      case 204:
        palat.push_back(std::make_unique<TVrkMpKotikunta>(tapa));
        palat.push_back(std::make_unique<TVrkMpKuntaanMuuttopaiva>(tapa));
        break;
      case 206:
        palat.push_back(std::make_unique<TVrkMpAsuinkunta>(tapa));
        break;
      case 210:
        palat.push_back(std::make_unique<TVrkMpSuomeenMuuttopaiva>(tapa));
        break;
      case 211:
        palat.push_back(std::make_unique<TVrkMpMuuttomaa>(tapa));
        break;
      case 402:
        palat.push_back(std::make_unique<TVrkMpUskontokunta>(tapa));
        break;
      case 407:
        palat.push_back(std::make_unique<TVrkMpUskontokuntalaji>(tapa));
        break;
      case 421:
        palat.push_back(std::make_unique<TVrkMpSahkopostiosoite>(tapa));
        break;
      case 423:
        palat.push_back(std::make_unique<TVrkMpKutsumanimi>(tapa));
        break;
      case 301:
      case 302:
      case 304:
      case 305:
        // A relation makes no change part. It is kept in the list, because the other person may
        // come on a later line or not at all.
        LisaaHuoltajuus(ryhma, koodi, Henkilo);
        break;
      default:
        break;
    }
    for (auto& pala : palat) {
      // The value and date must be filled in before the part is offered, as the start date decides
      // whether it replaces an earlier one. Refused parts are freed with palat.
      pala->SetMuutosPala(ryhma);
      Henkilo.AddUniqueSiirtopala(pala);
    }
  }
}

void TVrkSiirtolista::LisaaHuoltajuus(const QString& Ryhma, int32_t Koodi, TVrkHenkilo& Henkilo) {
  // In groups 301 and 304 the line's person is the guardian and the group names the student; in
  // 302 and 305 it is the other way round.
  const bool huoltajana = Koodi == 301 || Koodi == 304;
  // Set before the other number is checked, so the person's role is known even when the relation
  // itself is dropped.
  Henkilo.SetHenkiloTyyppi(huoltajana ? htVarmistettuHuoltaja : htOpiskelija);
  const QString toinen = VrkOsa(Ryhma, 5, 15);
  if (!CheckHetu(toinen, true, false)) return;
  const QString opp = huoltajana ? toinen : Henkilo.Hetu();
  const QString huol = huoltajana ? Henkilo.Hetu() : toinen;
  THuoltajuusSuhde* suhde = nullptr;
  // The same relation can be told from both sides, by 301 on the guardian's line and 302 on the
  // student's. Both lead to one pair of numbers and so to one record.
  for (auto it = FHuoltajuudet.rbegin(); it != FHuoltajuudet.rend() && !suhde; ++it)
    if ((*it)->OppHetu == opp && (*it)->HuolHetu == huol) suhde = it->get();
  if (!suhde) {
    FHuoltajuudet.push_back(std::make_unique<THuoltajuusSuhde>());
    suhde = FHuoltajuudet.back().get();
    suhde->OppHetu = opp;
    suhde->HuolHetu = huol;
  }
  // Groups 304 and 305 leave the type as it is, so a type given earlier by 301 or 302 is not lost.
  if (Koodi == 301 || Koodi == 302) suhde->SetHuoltajanTyyppi(Ryhma);
}

void TVrkSiirtolista::PoistaTyhjat() {
  // The one part is the identity number from AddHenkilo. A person with nothing but custody groups
  // goes too, but the relations stay in FHuoltajuudet.
  Poista([](const TVrkHenkilo& h) { return h.SiirtoPalat().size() <= 1; });
}

void TVrkSiirtolista::HuoltajatToOpiskelijat() {
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* opp = VrkOppHenk();
  // Without the register nobody is known as a student; the removal below
  // still runs, so that no guardian or stranger goes in as a record.
  if (talk && opp) {
    const QString rekisteri = opp->Nimi();
    TPikaHakuOsumat osumat;
    talk->HaeHaku(rekisteri, QStringLiteral("K1=%B0%"), QStringLiteral("#K5"), osumat);
    QSet<QString> opiskelijat;
    for (const TPikaHakuOsuma& o : osumat) opiskelijat.insert(o.Nimi);
    QStringList huoltajat;
    for (const auto& h : FHenkilot) {
      if ((h->HenkiloTyyppi() == htTuntematon || h->HenkiloTyyppi() == htOpiskelija) && opiskelijat.contains(h->Hetu()))
        h->SetHenkiloTyyppi(htTunnistettuOpiskelija);
      // A person the register does not know as a student may still be a guardian, which the K114
      // search below finds out. One marked htOpiskelija but not found is not searched for and goes
      // in the final removal.
      if (h->HenkiloTyyppi() == htTuntematon) h->SetHenkiloTyyppi(htMahdollinenHuoltaja);
      if (h->HenkiloTyyppi() == htMahdollinenHuoltaja || h->HenkiloTyyppi() == htVarmistettuHuoltaja)
        huoltajat << h->Hetu();
    }
    // Students whose card has been read. The two searches share it, so a card's rows are not added
    // twice.
    QSet<QString> luetut;
    // The student's guardian rows as the card has them.
    auto lueHuoltajat = [&](const QString& Hakurivi, bool Lisaa) {
      osumat.clear();
      talk->HaeHaku(rekisteri, Hakurivi, QStringLiteral("#V1"), osumat);
      std::unique_ptr<TRekKortti> kortti = opp->RekKorttiCreate();
      for (const TPikaHakuOsuma& o : osumat) kortti->AddPrefetch(o.Numero);
      for (const TPikaHakuOsuma& o : osumat) {
        if (!kortti->Read(o.Numero)) continue;
        const QString hetu = kortti->GetHetu(5);
        TVrkHenkilo* oppilas = FindHenkilo(hetu);
        // The guardian search may bring in students the file has no line for, since their
        // guardian's changes belong on their cards. The second search asks by student number and
        // adds nobody.
        if (!oppilas && !Lisaa) continue;
        if (!oppilas) oppilas = AddHenkilo(hetu);
        if (luetut.contains(hetu)) continue;
        luetut.insert(hetu);
        oppilas->SetHenkiloTyyppi(htTunnistettuOpiskelija);
        // Must be set before AddHuoltajuus runs, which numbers new rows onwards from it.
        oppilas->SetHuoltajaCount(MultiRivienLkm(kortti->Get(90)));
        const TStringArray hetut = THetuMulti::ToArray(kortti->Get(114));
        for (size_t i = 0; i < hetut.size(); ++i) {
          // The array follows the card's rows from 0, while guardian rows count from 1.
          const int32_t rivi = static_cast<int32_t>(i) + 1;
          if (TVrkHenkilo* huoltaja = FindHenkilo(hetut[i])) {
            huoltaja->SetHenkiloTyyppi(htVarmistettuHuoltaja);
            oppilas->AddHuoltaja(rivi, *huoltaja);
          } else {
            // A guardian without changes still gets the number in the row, so that HuoltajanRivi
            // finds it for a custody relation.
            oppilas->AddHuoltaja(rivi, hetut[i]);
          }
        }
      }
    };
    if (!huoltajat.isEmpty())
      lueHuoltajat(QStringLiteral("K1=%B0% AND (K114=\"%1\")").arg(huoltajat.join(u';')), true);
    // A custody relation adds its guardian after the card's rows: the
    // students the guardian search did not bring in are read too, so that
    // the new row does not land on a row the card already has.
    QStringList lapset;
    for (const auto& s : FHuoltajuudet) {
      const TVrkHenkilo* lapsi = FindHenkilo(s->OppHetu);
      if (lapsi && lapsi->HenkiloTyyppi() == htTunnistettuOpiskelija && !luetut.contains(lapsi->Hetu()) &&
          !lapset.contains(lapsi->Hetu()))
        lapset << lapsi->Hetu();
    }
    if (!lapset.isEmpty()) lueHuoltajat(QStringLiteral("K1=%B0% AND (K5=\"%1\")").arg(lapset.join(u';')), false);
  }
  // Runs after the cards' rows are in, so that existing guardians are recognised, and before the
  // removal, which destroys the guardians whose changes are copied here.
  for (const auto& s : FHuoltajuudet)
    if (TVrkHenkilo* lapsi = FindHenkilo(s->OppHetu)) lapsi->AddHuoltajuus(*s, FindHenkilo(s->HuolHetu));
  Poista([](const TVrkHenkilo& h) { return h.HenkiloTyyppi() != htTunnistettuOpiskelija; });
}

// Fixes the column layout that GetSiirtorivi follows, so it must be called again if the persons or
// their parts change.
QString TVrkSiirtolista::GetSiirtoKentat() {
  FSiirtoKentat.clear();
  FHuoltajaKentat.clear();
  FHuoltajaRiviCount = 0;
  for (const auto& h : FHenkilot) {
    // The person with the most guardian rows sets the count for the whole file, as each record
    // must have the same columns.
    FHuoltajaRiviCount = std::max(FHuoltajaRiviCount, h->HuoltajaCount());
    for (const auto& p : h->SiirtoPalat()) {
      QStringList& lista = p->HuoltajaPala() ? FHuoltajaKentat : FSiirtoKentat;
      const QString koodi = p->GetKenttakoodi();
      if (!lista.contains(koodi)) lista << koodi;
    }
  }
  TKanta* opp = VrkOppHenk();
  QStringList rivit;
  auto lisaa = [&](const QString& Koodi) {
    // Own fields come first, then the guardian fields repeated for each row. Three own fields, two
    // guardian fields and two rows give 3 + 2 * 2 = 7 columns, numbered 1-7, with row 2 starting
    // at 6.
    rivit << QStringLiteral("%1,\"%2\"").arg(rivit.size() + 1).arg(KannanHakuriviAsText(opp, Koodi));
  };
  for (const QString& k : FSiirtoKentat) lisaa(k);
  for (int32_t r = 0; r < FHuoltajaRiviCount; ++r)
    for (const QString& k : FHuoltajaKentat) lisaa(k);
  return rivit.join(QStringLiteral("\r\n"));
}

QString TVrkSiirtolista::GetSiirtorivi(int32_t Idx) const {
  if (Idx < 0 || Idx >= Count()) return {};
  const TVrkHenkilo& h = *FHenkilot[static_cast<size_t>(Idx)];
  QStringList arvot;
  for (const QString& k : FSiirtoKentat) {
    const TVrkMuutosPala* p = h.GetPala(k);
    // A part with an empty value goes out as "", a missing part as the marker; TaydennaKortit
    // treats the two differently.
    arvot << (p ? p->GetMuutosData() : kVrkNull);
  }
  // Must go through rows and fields in the same order as GetSiirtoKentat, or values land under the
  // wrong names. The rows count from 1 here because RiviNro does.
  for (int32_t r = 1; r <= FHuoltajaRiviCount; ++r)
    for (const QString& k : FHuoltajaKentat) {
      const TVrkMuutosPala* p = h.GetHuoltajaPala(r, k);
      arvot << (p ? p->GetMuutosData() : kVrkNull);
    }
  QString r;
  for (qsizetype i = 0; i < arvot.size(); ++i) {
    if (i > 0) r += u';';
    r += u'"' + arvot[i] + u'"';
  }
  return r;
}

// ---------------------------------------------------------------------------
// TFromVRKLoader

TFromVRKLoader::TFromVRKLoader() : FSiirtolista(std::make_unique<TVrkSiirtolista>()) { SetErotin(QStringLiteral(";")); }
TFromVRKLoader::~TFromVRKLoader() = default;

void TFromVRKLoader::Open() {
  TErotinLoader::Open();
  if (!FLuettu) {
    while (!FReader->EoF()) FSiirtolista->ParsaaRivi(FReader->ReadTextLine());
    // Done before the guardian search, so that persons without changes are not looked up in the
    // register.
    FSiirtolista->PoistaTyhjat();
    FSiirtolista->HuoltajatToOpiskelijat();
    FLuettu = true;
    // The names are taken last, when the guardian parts have been added and the persons left out
    // are gone.
    SetMaaritys(FSiirtolista->GetSiirtoKentat());
    // An empty record section after the names ends the header pass.
    FHunkData.append(QStringLiteral("SIIRTO 0"));
  }
  // Every opening starts again from the first student, though the file is parsed just once.
  FOppIdx = 0;
}

QString TFromVRKLoader::ReadSourceRivi() {
  const QString r = FSiirtolista->GetSiirtorivi(FOppIdx++);
  // After the last student the file's remaining lines are read away, so the reader reaches its end
  // together with the list. With two students this happens on the second call; with none, the
  // first call returns an empty row and does it.
  if (FOppIdx >= FSiirtolista->Count())
    while (FReader && !FReader->EoF()) FReader->ReadTextLine();
  return r;
}

// ---------------------------------------------------------------------------
// TToSelkarFromVrkSiirto

void TToSelkarFromVrkSiirto::TaydennaKortit() {
  for (size_t i = Kortit().size(); i-- > 0;) {
    TToKortti& kortti = *Kortit()[i];
    // The first sub-card serves as the existing card. Without one there is nothing to merge, and
    // the markers are just blanked.
    const TToKortti* viite = kortti.AliKortit().empty() ? nullptr : kortti.AliKortit().front().get();
    for (const auto& kohde : KohdeKentat()) {
      TToTieto* v = kortti.GetTieto(kohde.get());
      if (!v) continue;
      const TToTieto* vanha = viite ? viite->GetTieto(kohde.get()) : nullptr;
      // The merge is done on a copy, which leaves the existing card's own value untouched.
      std::unique_ptr<TToTieto> c = vanha ? vanha->Clone() : nullptr;
      // Goes row by row, since a multi-row field can mix changed and unchanged rows. Old rows A,
      // B, C with new rows "@NULL@" and X give A, X, C.
      for (int32_t j = 0; j < v->Riveja(); ++j) {
        // The marker is looked for in both the stored data and the caption. An empty value does
        // not match, so a removal goes on to overwrite the old value.
        const bool tyhja = RawToStr(v->GetRiviData(j)) == kVrkNull || v->GetRiviCaption(j) == kVrkNull;
        if (!tyhja) {
          if (c) c->SetRiviText(j, v->GetRiviCaption(j), v->GetRiviText(j));
        } else {
          // Keeps the marker text off the card when there is no old value to put in its place.
          v->SetRiviText(j, QString(), QString());
        }
      }
      // The merged copy takes the place of the new value; without an old value the card keeps its
      // own, with the marked rows blank.
      if (c) kortti.ChangeTieto(kohde.get(), std::move(c));
    }
  }
}
