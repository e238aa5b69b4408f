#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRyhmat.h"

using namespace zuzoderuzidtesti;

namespace {

QByteArray ZvL32(const QByteArray& b) { return fakeserver::Len32(b); }

// The request after the options and the school year.
QByteArray ZvPyynto(const TFakeRegistryServer& Reg) {
  const auto pyynnot = Reg.RequestsFor("2KUR");
  return pyynnot.empty() ? QByteArray("(none)") : pyynnot.back().Payload.mid(4);
}

QStringList ZvLista(const TSafeStringList* L) {
  QStringList out;
  for (int i = 0; L && i < L->Count(); ++i) out << L->Strings(i);
  return out;
}

class ZuzoderuzidValinnatTest : public ZuzoderuzidSiirtoTest {};

TEST_F(ZuzoderuzidValinnatTest, TheCourseOfferComesFromTheRegistryWithItsMessages) {
  TViestiListaKaappaus viestit;
  FStore->SetLink("kurssit", 7, "kurtype");
  FStore->Put("kurtype", 1, {{2, "Pakollinen"}});
  FStore->Put("kurssit", 12, {{2, "Matematiikka 1"}, {3, "2"}, {4, "MAA1"}, {7, fakeserver::Int32Le(1)}});
  FStore->Put("kurssit", 34, {{2, "Fysiikka, 1"}, {3, "1"}, {4, "FY1"}});
  FStore->Put("kurssit", 35, {{2, "Kemia 1"}});
  {
    TFakeKurssiSiirto& tila = FReg.State<TFakeKurssiSiirto>();
    std::lock_guard<std::mutex> hold(tila.Mutex);
    tila.Viestit = QStringLiteral("Kurssia 77 ei löydy\r\nToinen huomautus");
    // A line of another type, and a last line without CR LF.
    tila.LisaRivit = "\"K\",\"12\",\"2\",\"-2\",\"\"\r\n\"6\",\"99\",\"1\",\"-2\",\"\",\"LOPPU\"";
  }
  // Started from the course register with its search: a list of cards.
  FForm->SetKanta(Kanta("Kurssit"));
  Ruksi(FForm->KaikkiOpt, true);
  Ruksi(FForm->chkKurssit, true);
  Ruksi(FForm->SiirOpsi, false);
  Ruksi(FForm->chkSiirraTyypit, true);
  FForm->SetHaetutHaku(QStringLiteral("12,34"));
  FForm->HaeValinnat();

  // No students: one card number 0.
  EXPECT_EQ(ZvPyynto(FReg), ZvL32(QByteArray(4, '\0')) + "7" + fakeserver::Len16("") + fakeserver::Int16Le(0) +
                                fakeserver::Len16("(V1=12) OR (V1=34)"));
  EXPECT_EQ(FForm->OppMkl(), QByteArray(4, '\0'));
  EXPECT_EQ(viestit.Listoja, 1);
  EXPECT_EQ(viestit.Otsikko, QStringLiteral("Virheitä tiedonsiirrossa Vakriin"));
  EXPECT_EQ(viestit.Rivit, (QStringList{QStringLiteral("Kurssia 77 ei löydy"), QStringLiteral("Toinen huomautus")}));
  const QStringList odotettu = {
      QStringLiteral("\"6\",\"12\",\"2\",\"-2\",\"\",\"MAA1\",\"Matematiikka 1\",\"\",\"MAA1\",\"Pakollinen\""),
      QStringLiteral("\"6\",\"34\",\"1\",\"-2\",\"\",\"FY1\",\"Fysiikka, 1\",\"\",\"FY1\",\"\""),
      QStringLiteral("\"6\",\"99\",\"1\",\"-2\",\"\",\"LOPPU\""),
      // The course type the lines name; without a colour, no colour.
      QStringLiteral("\"9\",\"Pakollinen\",\"\",\"\",\"12632256\",\"0\""),
  };
  QStringList virta;
  for (int i = 0; i < FForm->CsvBuf()->Count(); ++i) virta << FForm->CsvBuf()->Strings(i);
  EXPECT_EQ(virta, odotettu);
  FForm->SetKanta(nullptr);
}

TEST_F(ZuzoderuzidValinnatTest, AFailingCourseTransferStopsWithAClearErrorAndKeepsTheStream) {
  FForm->CsvBuf()->Add(QStringLiteral("\"3\",\"H1#A\",\"1\",\"A\",,\"A\",,\"\""));
  Ruksi(FForm->chkKurssit, true);
  Ruksi(FForm->SiirHaetut, false);
  {
    TFakeKurssiSiirto& tila = FReg.State<TFakeKurssiSiirto>();
    std::lock_guard<std::mutex> hold(tila.Mutex);
    tila.Epaonnistu = true;
  }
  try {
    FForm->HaeValinnat();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("virheilmoituksen"))) << e.Message().toStdString();
  }
  EXPECT_EQ(FForm->CsvBuf()->Count(), 1);
  // The course choices of the base-data window stop the same way.
  EXPECT_THROW(delete HaeValinnatZuzoderuzid(FKoulu, nullptr, {}), Exception);
}

TEST_F(ZuzoderuzidValinnatTest, CourseChoicesBecomeEntriesMatchedToTheTimetableCourses) {
  TViestiListaKaappaus viestit;
  ASSERT_GE(FKoulu->Oppilaat()->Count(), 3);
  ASSERT_GE(FKoulu->Kurssit()->Count(), 1);
  auto* o1 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(0));
  auto* o2 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(1));
  auto* o3 = static_cast<TResurssi*>(FKoulu->Oppilaat()->Items(2));
  o1->SetSelkarKorttiNro(5);
  o2->SetSelkarKorttiNro(0);
  o3->SetSelkarKorttiNro(7);
  auto* kurssi = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(0));
  kurssi->SetSelkarKorttiNro(40);
  kurssi->SetVvt(MakeMurto(3, 2, true));
  kurssi->SetLkAste(QStringLiteral("7"));
  FStore->Put("kurssit", 12, {{2, "Matematiikka 1"}, {3, "MAA1"}});
  FReg.SetReply("2KUR", ZvL32("\"6\",\"12\",\"2\",\"7\",\"a,b\"\r\n"
                              "\"K\",\"12\",\"2\",\"7\",\"c\"\r\n"
                              "\"6\",\"12\",\"2\",\"8\",\"d\"\r\n"
                              "\r\n"
                              "\"3\",\"12\"\r\n"
                              "\"6\",\"40\",\"1,5\",\"7\",\"e\"\r\n"
                              "\"6\",\"40\",\"2\",\"7\",\"f\"\r\n"
                              "\"6\",\"41\",\"1\",\"7\",\"g\",\"h\"") +
                            ZvL32(""));
  TSafeTList oppilaat;
  for (TResurssi* o : {o1, o2, o3}) oppilaat.Add(o);
  std::unique_ptr<TSafeTList> lista(HaeValinnatZuzoderuzid(FKoulu, &oppilaat, TVakriSiirtoOpts{ksSimuloiLuokalta}));
  EXPECT_EQ(ZvPyynto(FReg), ZvL32(fakeserver::Int32Le(5) + fakeserver::Int32Le(7)) + "7" + fakeserver::Len16("") +
                                fakeserver::Int16Le(0) + fakeserver::Len16(""));
  EXPECT_EQ(viestit.Listoja, 0);
  ASSERT_NE(lista, nullptr);
  struct TOdotus {
    int32_t SkNro;
    float Vvt;
    const char* LkAste;
    uint32_t KurssiIdx;
    QStringList Oppilaat;
    const char* Nimi;
  };
  const TOdotus odotetut[] = {
      {12, 2, "7", 0, {QStringLiteral("c")}, "Matematiikka 1"},
      {12, 2, "8", 0, {QStringLiteral("d")}, "Matematiikka 1"},
      {40, 1.5f, "7", kurssi->Idx(), {QStringLiteral("e")}, ""},
      {40, 2, "7", 0, {QStringLiteral("f")}, ""},
      {41, 1, "7", 0, {QStringLiteral("g")}, ""},
  };
  ASSERT_EQ(lista->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto* t = static_cast<TSelkarValintaTaulu*>(lista->Items(i));
    EXPECT_EQ(t->SkNro, odotetut[i].SkNro);
    EXPECT_EQ(t->Vvt, odotetut[i].Vvt);
    EXPECT_EQ(t->LkAste, QString::fromLatin1(odotetut[i].LkAste));
    EXPECT_EQ(t->KurssiIdx, odotetut[i].KurssiIdx);
    EXPECT_EQ(ZvLista(t->Oppilaat.get()), odotetut[i].Oppilaat);
    EXPECT_EQ(t->Nimi, QString::fromUtf8(odotetut[i].Nimi));
  }
  EXPECT_EQ(static_cast<TSelkarValintaTaulu*>(lista->Items(0))->Lyhenne, QStringLiteral("MAA1"));
  for (int i = 0; i < lista->Count(); ++i) delete static_cast<TSelkarValintaTaulu*>(lista->Items(i));
}

TEST(ZuzoderuzidValintaTauluTest, StudentListsSplitAtCommasOutsideQuotes) {
  TSelkarValintaTaulu t;
  AsetaValinnanOppilaat(&t, QStringLiteral("\"#1_A/B,C\",#2_D/E, x"));
  EXPECT_EQ(ZvLista(t.Oppilaat.get()),
            (QStringList{QStringLiteral("\"#1_A/B,C\""), QStringLiteral("#2_D/E"), QStringLiteral(" x")}));
  AsetaValinnanOppilaat(&t, QString());
  EXPECT_EQ(t.Oppilaat->Count(), 0);
}

}  // namespace
