#pragma once
// The Multiple Files tab beside the batch list: the folder tree and the folder file list (web
// pages only), the batch list's commands (Add File(s), Delete File(s), Edit Selected Item, drops
// and drags), and projects (New, Open, Save, the recent-projects list and Clear History).
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QStringList>
#include <memory>

class QAction;
class QFileSystemModel;
class QListView;
class QMenu;
class QSortFilterProxyModel;
class QTreeView;

namespace lumatype {
class RecentProjects;
}

namespace lumatype::app {

class TBatchListBox;
class TBatchOutputFolder;
class TMainForm;

// The list of files to convert ("» Files") at a first start, in pixels.
inline constexpr int kListWidth = 363;

inline constexpr const char* kProjectFilter = "Lumatype Projects (*.lpj)|*.lpj|All Files (*.*)|*.*";

class TMultipleFilesTab : public QObject {
    Q_OBJECT
public:
    // Builds the folder panes into the window's Multiple Files tab around its batch list and
    // connects the tab's commands.
    TMultipleFilesTab(TMainForm& form, TBatchListBox& list);
    ~TMultipleFilesTab() override;

    QTreeView* ShellTreeView = nullptr;
    QListView* ShellListView = nullptr;
    QMenu* MRUList = nullptr;  // "Recent Projects"
    TBatchOutputFolder* OutputFolder = nullptr;  // below the batch list
    QString CurrentProject;
    bool ProjectModified = false;

    // Whether the folder file list shows the item: exactly when its path is accepted.
    static bool ShellListViewAddFolder(const QString& path, bool isFolder);
    // Shows the folder in the tree and its web pages in the folder file list.
    void showFolder(const QString& folder);
    const RecentProjects& recentProjects() const { return *recent_; }

    void AddFilesToList(const QStringList& paths);
    void AddFileClick();
    // Add Folder: the accepted files of a folder, and of its subfolders when asked.
    void AddFolderClick();
    void DeleteFileBtnClick();
    void EditSelectedItemClick();
    // The items selected in the folder file list, dropped on the batch list.
    void ListBoxDragDrop();
    void DropFileTargetDrop(const QStringList& paths);
    void MRUListClick(const QString& entry);
    void ClearHistoryClick();
    void NewProjectClick();
    void OpenProjectClick();
    // False when cancelled or failed.
    bool SaveProjectClick();
    // Saves the list under a name asked for, which becomes the current project.
    bool SaveProjectAsClick();
    // The save question for a modified project; false when the command (or closing) should stop.
    bool offerToSaveProject();
    // Fills the batch list from a project file and makes it the current project.
    void openProject(const QString& project);

private:
    void buildPanes();
    void connectCommands();
    void fillRecentMenu();
    // Writes the list to `project`, making it the current project.
    bool saveProjectTo(const QString& project);
    // The tab's keys work while it shows; commands of the other tab with the same key yield.
    void settleShortcuts();

    TMainForm& form_;
    TBatchListBox& list_;
    QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    QSortFilterProxyModel* accepted_ = nullptr;
    std::unique_ptr<RecentProjects> recent_;
    QList<QAction*> tabActions_;
    QHash<QAction*, QKeySequence> yielded_;
};

}  // namespace lumatype::app
