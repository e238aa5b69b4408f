// A course tray of the chain school for the tray surface and panel tests:
// tray chains and depot chains built by hand, and the surface filled from
// them in chain order as the tray panel fills it.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriDragDropTarjotin.h"

struct TarjotinPintaKoulu : KetjuKoulu {
  TTarjotin* T = nullptr;
  // Chains in surface order: tray chains first within one weekly-hour
  // amount, then that amount's depot chains.
  std::vector<std::unique_ptr<TPalkkiKetju>> Ketjut;
  int Nro = 0;

  TarjotinPintaKoulu() {
    T = K->CreateTarjotin(QStringLiteral("Syksyn tarjotin"));
    T->SetJakso(J1);
    K->HandleChanges();
  }

  // A new group of its own course (or of the given course) with students.
  TRyhma* Ryhma(const QString& Nimi, TKurssi* Kurssi = nullptr, std::initializer_list<int> Oppilaat = {}) {
    TKurssi* ku = Kurssi;
    if (!ku) {
      ++Nro;
      ku = K->CreateKurssi(100 + Nro, QStringLiteral("K%1").arg(Nro), Nimi, QStringLiteral("K%1").arg(Nro));
    }
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, ku, Nimi, QString());
    for (int o : Oppilaat) g->AddOppResurssi(Opp[static_cast<size_t>(o)]);
    return g;
  }
  // A chain of the groups; in the tray with a lead number when Johto is set.
  TPalkki* Lisaa(std::initializer_list<TRyhma*> Ryhmat, int Tunnit, const QString& Johto = QString()) {
    TPalkki* head = Ketju(Ryhmat, SkMurto(Tunnit), J1);
    if (!Johto.isEmpty()) {
      head->AddTarjotin(T, false);
      head->SetJohtoNumero(Johto);
      head->SetTarjotinNimi(QStringLiteral("Palkki ") + Johto);
    }
    K->HandleChanges();
    Ketjut.push_back(UusiKetju(head));
    return head;
  }
  // The surface's items for every chain, in chain order.
  void Tayta(TTarjotinCtrl* Ctrl) {
    Ctrl->Clear();
    for (auto& k : Ketjut) {
      TPalkki* head = k->OrigPalkki();
      const bool tarjotin = head->Tarjotin() != nullptr;
      for (TPalkki* p = head; p; p = tarjotin ? p->KetjuNext : nullptr) {
        auto* i = new TTarjotinItem(Ctrl);
        i->SetPalkki(p);
        if (p == head && tarjotin) i->SetKetju(k.get());
        i->SetVvt(head->Vvt());
        i->SetLukittu(tarjotin && p->Lukittu());
        i->SetColor(clBlack);
        i->Init();
        Ctrl->AddDragItem(i);
      }
    }
  }
  TTarjotinItem* ItemOf(TTarjotinCtrl* Ctrl, const TPalkki* p) const {
    for (int i = 0; i < Ctrl->DragItemCount(); ++i)
      if (Ctrl->DragItem(i)->Palkki() == p) return Ctrl->DragItem(i);
    return nullptr;
  }
};
