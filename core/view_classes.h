#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

class CChannel;
class QWidget;

// Window families of the view classes.
enum ViewKind : int
{
    VIEW_KIND_PICTURE = 1,
    VIEW_KIND_GRAPH = 2,
    VIEW_KIND_SWITCH = 3,
    VIEW_KIND_TEXT = 4,
    VIEW_KIND_MULTI_GRAPH = 9,
    VIEW_KIND_VALUE = 11,
    VIEW_KIND_CONNING = 12,
    VIEW_KIND_MAP = 13
};

// One data-window kind. A row handed to RegisterViewClass carries id 0; the registry sets it.
struct VIEW_CLASS_INFO
{
    int id = 0;
    std::string key;
    std::string caption;
    bool scaled = false;
    int kind = 0;
    bool noZoom = false;
};

// Creates the data window of a row for a channel as a child of the parent; null when it cannot.
// The user-interface layer provides these; the engine never sees a widget.
using ViewFactory = std::function<QWidget*(CChannel* channel, int rowIndex, QWidget* parent)>;

// The registry of data-window kinds by key. Row indexes are stored in channel pages and files.
class IViewClasses
{
public:
    // 0 for a row whose id is not 0; the index of a registered row with the same key; else the new index.
    virtual int RegisterViewClass(const VIEW_CLASS_INFO& row) = 0;
    // Makes the row's window through the factory registered for its key; false when there is none
    // or it made nothing.
    virtual bool CreateView(CChannel* channel, int rowIndex, QWidget* parent, QWidget*& window) const = 0;
    virtual void SetViewFactory(const std::string& key, ViewFactory factory) = 0;
    // A window of the row can be made: a factory is registered for its key. A kind without one is
    // offered nowhere.
    virtual bool HasViewFactory(int rowIndex) const = 0;
    // Row-index operations take the index as valid.
    virtual int GetId(int rowIndex) const = 0;
    virtual const char* GetKey(int rowIndex) const = 0;
    virtual const char* GetCaption(int rowIndex) const = 0;
    virtual bool IsScaled(int rowIndex) const = 0;
    virtual bool HasNoZoom(int rowIndex) const = 0;
    virtual int GetKind(int rowIndex) const = 0;
    // Exact (case-sensitive) key; 0 ("NULL") when none.
    virtual int FindByKey(const std::string& key) const = 0;
    virtual int GetCount() const = 0;

protected:
    ~IViewClasses() = default;
};

class CViewClasses final : public IViewClasses
{
public:
    CViewClasses();

    int RegisterViewClass(const VIEW_CLASS_INFO& row) override;
    bool CreateView(CChannel* channel, int rowIndex, QWidget* parent, QWidget*& window) const override;
    void SetViewFactory(const std::string& key, ViewFactory factory) override;
    bool HasViewFactory(int rowIndex) const override;
    int GetId(int rowIndex) const override;
    const char* GetKey(int rowIndex) const override;
    const char* GetCaption(int rowIndex) const override;
    bool IsScaled(int rowIndex) const override;
    bool HasNoZoom(int rowIndex) const override;
    int GetKind(int rowIndex) const override;
    int FindByKey(const std::string& key) const override;
    int GetCount() const override;

private:
    std::deque<VIEW_CLASS_INFO> m_rows;
    std::map<std::string, ViewFactory> m_factories;
};
