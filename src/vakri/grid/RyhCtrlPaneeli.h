#pragma once

class TCustomRyhCtrl;

// The control a grid sits on when it takes over the grid's deletions, keys
// and the end of its in-place edit (the base-data panels); a grid asks its
// parent.
class TRyhCtrlPaneeli {
 public:
  // True when the panel deleted the grid's selection itself.
  virtual bool RyhCtrlPoistaTieto(TCustomRyhCtrl* Grid) = 0;
  virtual void RyhCtrlNappain(TCustomRyhCtrl* Grid) = 0;
  virtual void RyhCtrlEditStop(TCustomRyhCtrl* Grid) = 0;

 protected:
  ~TRyhCtrlPaneeli() = default;
};
