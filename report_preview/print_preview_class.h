#pragma once
// PrintPreviewClass: the print preview window over a report's finished pages. It shows one page at a zoom or
// a block of thumbnails, lets the user move between pages, zoom, choose the pages to print, and answers
// whether to print; before answering yes it deletes, from the queue and from disk, the pages not chosen.
//
//   PrintPreviewClass preview;
//   preview.Init(pages);                 // the report's PreviewQueue
//   preview.SetINIManager(INIMgr);       // where "_PreviewWindow_" keeps the window's placement
//   if (preview.Display(0, 1, 1, 1)) ... // print what is left in `pages`
//   preview.Kill();
//
// previewPages (report_preview/preview_pages.h) does those calls for a report manager. Everything runs on the
// calling procedure's thread; misuse (no queue, no settings object, a zoom that is no preset while the user
// zoom is off) is a programming error of REPORTMGR.
//
// Choices that keep the preview honest: a zoom box that holds neither a preset nor a percentage from 1 to 999
// is refused with a message; a page left out that cannot be deleted before printing stops the printing with its
// message, so no page the user left out is printed. "&Guardar como PDF..." writes the pages chosen for printing
// to the file named in the file dialog (offered in pdf_folder.h's folder under the job title) and keeps every
// page in the queue, since saving is not printing; a name that reaches a file of the data folder is refused.
// "Guardar &como..." stays disabled: there is no other output to save to. The pages dialog keeps its position
// under "_PreviewAskPagesWindow_".

#include <cstdint>
#include <string>
#include <vector>

#include "report_preview/page_manager_class.h"
#include "report_preview/zoom_presets.h"
#include "runtime/report/preview_queue.h"
#include "ui/window_manager.h"
#include "util/ini_class.h"

namespace reports {

class PrintPreviewClass : public ui::WindowManager {
 public:
  struct PlacementSize {
    bool Set = false;
    std::int16_t X = 0, Y = 0, Width = 0, Height = 0;
  };

  using ui::WindowManager::Init;
  using ui::WindowManager::Open;
  virtual Level Init(runtime::report::PreviewQueue& queue);
  Level Kill() override;
  void Open() override;
  Level TakeAccepted() override;
  Level TakeEvent() override;
  Level TakeFieldEvent() override;
  Level TakeWindowEvent() override;

  // "Ir a una página": true when the user chose another page (CurrentPage holds it).
  virtual bool AskPage();
  // "Páginas a imprimir": true with "&Aceptar"; "&Cancelar" puts PagesToPrint back as it was.
  virtual bool AskPrintPages();
  // "Presentación de las páginas": the thumbnail grid; "&Aceptar" is refused while it holds more cells than pages.
  virtual bool AskThumbnails();
  // Deletes page's file and queue entry; false when there is no such page.
  virtual bool DeleteImageQueue(std::int32_t page);
  // Shows the pages and waits for the user: true when the user chose to print (the queue then holds only the
  // pages to print); false when the user left without printing or there are no pages. zoom 0 is thumbnails.
  virtual bool Display(std::int16_t zoom = 0, std::int32_t page = 1, std::uint16_t across = 1, std::uint16_t down = 1);
  // No alternative output is installed, so there are never result files to process.
  virtual bool ProcessResultFiles() { return false; }
  virtual void SetDefaultPages();
  virtual void SyncImageQueue();

  void SetINIManager(util::INIClass* settings);
  bool InPageList(std::int32_t page) const;
  std::uint8_t Percentile2Idx(std::int16_t zoom) const;
  std::int16_t Idx2Percentile(std::uint8_t index) const;
  void ResetUserZoom();
  void NewZoom();
  void ConfigMenuChecks();
  void DrawPage();

  bool AllowUserZoom = false;
  bool ConfirmPages = false;
  std::int32_t CurrentPage = 0;
  std::int32_t MDIWindow = 0;
  std::int32_t FirstPage = 0;
  runtime::report::PreviewQueue* ImageQueue = nullptr;
  util::INIClass* INIMgr = nullptr;
  std::int16_t InitZoom = 0;
  bool Maximize = false;
  std::vector<PageManagerClass> PageManager;  // the pages on screen
  std::uint16_t PagesAcross = 1, PagesDown = 1;
  std::string PagesToPrint;  // up to 256 characters
  bool PrintOK = false;
  PlacementSize SaveSize;
  std::uint16_t ThumbnailsPresent = 0;
  std::uint16_t UserPercentile = 100;
  bool WindowPosSet = false, WindowSizeSet = false;
  std::int16_t WinHeight = 0, WinWidth = 0, WinXPos = 0, WinYPos = 0;
  std::vector<ZoomPreset> ZoomQueue;
  std::uint8_t ZoomIndex = 1;
  std::string ZoomList;           // text of the zoom box: a preset's menu text (up to 64 characters) or a percentage
  std::string Title = "Reporte";  // the report's job title: "&Guardar como PDF..." titles the PDF with it

 private:
  std::int32_t pageCount() const;
  std::int16_t zoom() const { return Idx2Percentile(ZoomIndex); }
  runtime::Rect pageArea() const;
  // Where the window opens, and whether maximised (Maximize, or so it was left).
  runtime::Rect placement(bool& maximized) const;
  // The page manager showing page, or none.
  PageManagerClass* managerOf(std::int32_t page);
  PageManagerClass makeManager(std::int32_t page, int slot) const;
  void showPage(const PageManagerClass& manager, bool current);
  void drawThumbnails();
  void drawZoomed();
  void selectZoom(std::uint8_t index);
  void takeZoomBox();
  void takePageNumber();
  void takeGrid(std::uint16_t& changed);
  void takeClick();
  void takeRightClick(const PageManagerClass& clicked);
  void takeScroll(runtime::ControlId bar);
  // The zoom popup menu: the presets, the zoom in use ticked; the preset chosen (1-based) or 0.
  std::uint8_t askZoom(bool atPointer, runtime::ControlId image = 0, int x = 0, int y = 0);
  void saveAsPdf();
  void showScrollBars(const runtime::Rect& room, const runtime::Rect& page, bool across, bool down);
  void refreshState();
  void savePlacement();

  void keepInBlock();
  Level takePageKey();

  bool inited_ = false;
  int slots_ = 0;                         // image controls of the window
  double interestX_ = 0, interestY_ = 0;  // centre of interest of a zoomed page, percent
  runtime::Rect room_;  // the part of the page area a zoomed page is shown in (beside its scroll bars)
};

}  // namespace reports
