/*
 * Shows the lesson chart through a child TTuntikaavioCtrl that covers the whole panel. Each setter
 * first updates the base panel and then passes the same value to the child, so the two stay in
 * step. The three display flags are the exception: they are copied only in UpdateTuntikaavio, so a
 * changed flag has no effect on the child until that call.
 */
#include "vakri/placement/VakriTuntikaavioKaavio.h"

#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"

TTuntikaavioKaavioCtrl::TTuntikaavioKaavioCtrl(TComponent* AOwner) : TTuntikaavioKaavio(AOwner) {
  FCtrl = new TTuntikaavioCtrl(this);
  FCtrl->SetParent(this);
  FCtrl->SetEnabled(false);
  FCtrl->NaytaMahdollisuudet = false;
  FCtrl->NaytaTayttoaste = false;
  FCtrl->NaytaVainOma = true;
  FCtrl->SetBounds(0, 0, Width(), Height());
}

TTuntikaavioKaavioCtrl::~TTuntikaavioKaavioCtrl() = default;

void TTuntikaavioKaavioCtrl::SetKoulu(TVakriKoulu* Value) {
  TTuntikaavioKaavio::SetKoulu(Value);
  FCtrl->SetKoulu(Value);
}

void TTuntikaavioKaavioCtrl::SetGrid(TSijGrid* Value) {
  TTuntikaavioKaavio::SetGrid(Value);
  FCtrl->SetGrid(Value);
  // The chart is drawn over the template's own timetable.
  FCtrl->SetNaytettava(Value);
}

void TTuntikaavioKaavioCtrl::SetJakso(TJakso* Value) {
  TTuntikaavioKaavio::SetJakso(Value);
  FCtrl->SetJakso(Value);
}

void TTuntikaavioKaavioCtrl::SetNaytaTuntikaavio(bool Value) {
  TTuntikaavioKaavio::SetNaytaTuntikaavio(Value);
  FCtrl->SetNaytaTuntikaavio(Value);
}

void TTuntikaavioKaavioCtrl::SetTuntikaavioTarjotinIdx(uint32_t Value) {
  TTuntikaavioKaavio::SetTuntikaavioTarjotinIdx(Value);
  // The child takes a signed index, so an unsigned 0xFFFFFFFF arrives there as -1.
  FCtrl->SetTuntikaavioTarjotinIdx(static_cast<int32_t>(Value));
}

void TTuntikaavioKaavioCtrl::SetTuntikaavioSelectedIdx(uint32_t Value) {
  TTuntikaavioKaavio::SetTuntikaavioSelectedIdx(Value);
  FCtrl->SetTuntikaavioSelectedIdx(static_cast<int32_t>(Value));
}

void TTuntikaavioKaavioCtrl::UpdateTuntikaavio() {
  TTuntikaavioKaavio::UpdateTuntikaavio();
  // The flags must be copied before the child's own update, which would otherwise run with the
  // previous values.
  FCtrl->NaytaMahdollisuudet = NaytaMahdollisuudet;
  FCtrl->NaytaTayttoaste = NaytaTayttoaste;
  FCtrl->NaytaVainOma = NaytaVainOma;
  FCtrl->UpdateTuntikaavio();
  FCtrl->PaivitaRuutu(false);
}

void TTuntikaavioKaavioCtrl::Resize() {
  TTuntikaavioKaavio::Resize();
  // FCtrl is null until the constructor body has created the child; a resize before that ends
  // here.
  if (!FCtrl) return;
  FCtrl->SetBounds(0, 0, Width(), Height());
  FCtrl->SetColor(Color());
  FCtrl->PaivitaRuutu(false);
}
