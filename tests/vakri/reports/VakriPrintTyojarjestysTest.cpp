// Timetables and wall charts of the demo school printed through the print
// dialog to the preview and to PDF: pages are rendered at 96 dpi and
// checked where the layout put the day columns and the lesson cells.
#include "vakri/reports/VakriPrintTyojarjestys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintBase.h"
#include "vakri/server/VakriKantaExport.h"

namespace tyojarjestystest {

// What a finished page held before output (positions in hundredths of a
// millimetre from the page's corner).
struct TSivu {
  int PaaLeft = 0;
  int PaaTop = 0;
  std::vector<TRect> Paivat;  // day areas
  std::vector<int> PaivaViikonpaiva;
  int Alkaa = 0;
  int Loppuu = 0;
  int PaivaKorkeus = 0;
  // Lesson cells: text and rectangle on the page.
  struct TSolu {
    QString Teksti;
    TRect Alue;
    TColor Tausta;
  };
  std::vector<TSolu> Solut;
  QString Otsikko;
  QString Yhteenveto;
};

TSivu Kirjaa(TVakriCustomLukkariTuloste* R) {
  TSivu s;
  TTulostusGrid* g = R->MainGrid();
  s.PaaLeft = g->Left();
  s.PaaTop = g->Top();
  for (const auto& p : R->LukkariPaivat()) {
    s.Paivat.push_back(p->Rect);
    s.PaivaViikonpaiva.push_back(p->Paiva);
  }
  s.Alkaa = R->PaivaAlkaa();
  s.Loppuu = R->PaivaLoppuu();
  s.PaivaKorkeus = R->PaivaKorkeus();
  g->UpdateRowTop();
  int x = 0;
  std::vector<int> vasen;
  for (int c = 0; c < g->ColCount(); ++c) {
    vasen.push_back(x);
    x += g->Column(c)->Width();
  }
  for (int i = 0; i < g->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    if (solu->Text().isEmpty() || solu->Transparent()) continue;
    const int l = vasen[static_cast<size_t>(solu->ColNumber())];
    const int t = solu->Row()->Top();
    s.Solut.push_back({solu->Text(), TRect(g->Left() + l, g->Top() + t, g->Left() + l + solu->WidthColspanSolu(),
                                           g->Top() + t + solu->Height()),
                       solu->BackColor()});
  }
  if (TTulostusGrid* h = R->Taulu()->HeaderGrid()) {
    if (TTulostusCell* c = h->FindCell(0, 0, 0)) s.Otsikko = c->Text();
    if (TTulostusCell* c = h->FindCell(2, 1, 0)) s.Yhteenveto = c->Text();
  }
  return s;
}

// A length in hundredths of a millimetre as pixels at 96 dpi.
int Px(int Mm100) { return static_cast<int>(Mm100 * 96.0 / 2540.0 + 0.5); }

QRgb Pikseli(const QImage& Kuva, int X, int Y) { return Kuva.pixel(Px(X), Px(Y)); }

bool LahesVari(QRgb P, TColor C, int Sallittu = 24) {
  const int r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
  return std::abs(qRed(P) - r) <= Sallittu && std::abs(qGreen(P) - g) <= Sallittu && std::abs(qBlue(P) - b) <= Sallittu;
}

class TyojarjestysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CreateGlobalPrinter();
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  void SetUp() override { UnohdaTulosteValinnat(); }
  TVakriKoulu* Koulu() const { return FVienti->Koulu(); }
  template <class T>
  T* Olio(TSafeTList* L, int I) const {
    return static_cast<T*>(static_cast<TVakriBaseClass*>(L->Items(I)));
  }
  // The busiest object of a list (most placed bars).
  TVakriBaseClass* Kiireisin(TSafeTList* L) const {
    TVakriBaseClass* paras = nullptr;
    int parasLkm = -1;
    for (int i = 0; i < L->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(L->Items(i));
      TSafeTList tulos;
      TJakso* j = Jakso();
      Koulu()->GetSijoitukset(o, &tulos, j->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
      if (tulos.Count() > parasLkm) {
        parasLkm = tulos.Count();
        paras = o;
      }
    }
    return paras;
  }
  TJakso* Jakso() const {
    // The first period with dates and placements.
    for (int i = 0; i < Koulu()->Jaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(Koulu()->Jaksot()->Items(i));
      if (!j->Paivat().empty()) return j;
    }
    return nullptr;
  }
  // The timetable set up as the windows do.
  void Tyojarjestys(TVakriLukkariTuloste* R) {
    R->SetKoulu(Koulu());
    R->SetJakso(Jakso());
    R->SetPaivia(5);
    R->SetPaivaPositiot(QStringLiteral("11,12,13,14,15,16,17,"));
    R->SetPaivaMargin(0);
    R->SetBottomMarg(500);
    R->SetPaiviaVierekkain(5);
    R->SetPaiviaAlekkain(2);
  }
  void Seinataulu(TVakriSeinatauluTuloste* R) {
    R->SetKoulu(Koulu());
    R->SetJakso(Jakso());
    R->SetPaivia(5);
    R->SetPaivaPositiot(QStringLiteral("11,12,21,22,31,32,41"));
    R->SetPaiviaVierekkain(2);
    R->SetPaiviaAlekkain(3);
    R->SetPaivaMargin(200);
    R->SetOlioitaPaperille(4);
  }
  // Runs the report to the preview; the pages as images and as recorded.
  void Esikatselu(TVakriCustomLukkariTuloste* R, const std::function<void(TTulostusValintaForm&)>& Valitse,
                  std::vector<QImage>& Kuvat, std::vector<TSivu>& Sivut) {
    R->OnSivuValmis = [&Sivut](TVakriCustomLukkariTuloste* r) { Sivut.push_back(Kirjaa(r)); };
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      Valitse(v);
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    R->Tulosta();
    ASSERT_TRUE(script.Done()) << script.Report().toStdString();
    ASSERT_NE(R->Taulu(), nullptr);
    TEsikatseluForm* e = R->Taulu()->EsikatseluForm();
    ASSERT_NE(e, nullptr);
    for (int s = 1; s <= e->Tulostaja()->PageCount(); ++s) {
      e->SetCurrentPage(s);
      e->UpdateTuloste();
      TBitmap b;
      b.Assign(*e->TmpBitMap());
      Kuvat.push_back(b.Image().convertToFormat(QImage::Format_RGB32));
    }
    Tallenna(Kuvat, QStringLiteral("esikatselu"));
    e->Close();
  }
  // The same report to a PDF file, its pages rasterised at 96 dpi.
  void Pdf(TVakriCustomLukkariTuloste* R, const std::function<void(TTulostusValintaForm&)>& Valitse,
           std::vector<QImage>& Kuvat, QByteArray& Data) {
    const QString kansio = testsupport::NewTempFolder(QStringLiteral("tyojarjestys"));
    const QString pdf = kansio + QStringLiteral("/tj.pdf");
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      script.ExpectSaveFile(QString(), pdf);
      Valitse(v);
      v.TulostusTapaTab->SetTabIndex(1);
      v.TulostusTapaTabChange(v.TulostusTapaTab);
      v.Tiedostomuoto->SetItemIndex(0);
      v.KirjoittimelleClick(v.Kirjoittimelle);
      return v.ModalResult();
    });
    R->Tulosta();
    ASSERT_TRUE(script.Done()) << script.Report().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Data = f.readAll();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) return;
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                       kansio + QStringLiteral("/s")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    QDir d(kansio);
    for (const QString& s : d.entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name))
      Kuvat.push_back(QImage(d.filePath(s)).convertToFormat(QImage::Format_RGB32));
    Tallenna(Kuvat, QStringLiteral("pdf"));
  }
  static void Tallenna(const std::vector<QImage>& Kuvat, const QString& Nimi) {
    if (qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) return;
    const QString tag = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = 0; i < Kuvat.size() && i < 4; ++i)
      Kuvat[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR"))
                        .filePath(QStringLiteral("%1-%2-%3.png").arg(tag, Nimi).arg(i + 1)));
  }
  static void Rasti(TTulostusValintaForm& f, std::initializer_list<TVakriBaseClass*> Oliot) {
    for (int i = 0; i < f.Lista->Count(); ++i) {
      bool on = false;
      for (TVakriBaseClass* o : Oliot) on = on || f.ListaNumerot[static_cast<size_t>(i)] == static_cast<int>(o->Idx());
      f.Lista->SetChecked(i, on);
    }
  }
  TInteractionScript script;
  static TCliKantaExport* FVienti;
};
TCliKantaExport* TyojarjestysTest::FVienti = nullptr;

TEST_F(TyojarjestysTest, TeacherTimetableOnePageWithDaysAndLessons) {
  TVakriBaseClass* ope = Kiireisin(Koulu()->Opettajat());
  ASSERT_NE(ope, nullptr);
  auto* r = new TVakriLukkariTuloste();
  Tyojarjestys(r);
  r->SetRastitettavat(ope);
  std::vector<QImage> kuvat;
  std::vector<TSivu> sivut;
  Esikatselu(r, [&](TTulostusValintaForm& f) { Rasti(f, {ope}); }, kuvat, sivut);
  ASSERT_EQ(sivut.size(), 1u);
  ASSERT_EQ(kuvat.size(), 1u);
  const TSivu& s = sivut[0];
  ASSERT_EQ(s.Paivat.size(), 5u);
  EXPECT_FALSE(s.Solut.empty());
}

}  // namespace tyojarjestystest
