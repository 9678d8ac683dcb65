#pragma once
// What data-aware controls hear from a client dataset: one source per dataset, shared by all
// the edits and grids bound to it. It chains itself onto the dataset's events (afterOpen,
// afterScroll, onNewRecord, afterPost, afterCancel, afterDelete and each field's onChange),
// calling the window's own handler first. A handler the window assigns after binding is
// chained again at the next event the source hears.

#include <memory>
#include <vector>

namespace zx::db {
class ClientDataSet;
}

namespace zx::ui {

enum class AvisoDados {
    Aberto,        // opened, or rows changed wholesale: read everything again
    Rolou,         // another current row
    NovoRegistro,  // a row is being inserted (not in the rows yet)
    Campo,         // a field of the current row changed
    Gravou,        // the row being edited or inserted was posted
    Cancelou,      // the edit or insertion was cancelled
    Excluiu,       // the current row was deleted
};

class OuvinteDados {
public:
    virtual ~OuvinteDados() = default;
    virtual void avisoDados(AvisoDados aviso, int campo) = 0;
};

class FonteDados : public std::enable_shared_from_this<FonteDados> {
public:
    // The source of a dataset, made on first use; it lives while a control holds it.
    static std::shared_ptr<FonteDados> de(db::ClientDataSet& dataset);
    // After what the dataset announces nothing of (applyUpdates, cancelUpdates, a new filter,
    // index or close): the controls read everything again.
    static void avisaMudanca(db::ClientDataSet& dataset);
    // Empties an in-memory list: a row being edited is dropped, the rows go without the window
    // hearing each one, no change log is left, and the controls read the empty list once.
    static void esvazia(db::ClientDataSet& lista);

    ~FonteDados();
    FonteDados(const FonteDados&) = delete;
    FonteDados& operator=(const FonteDados&) = delete;

    db::ClientDataSet& dataSet() const { return ds_; }
    void adiciona(OuvinteDados* ouvinte);
    void remove(OuvinteDados* ouvinte);

    // While one lives, the dataset's event handlers (the window's and ours) stay quiet: a
    // grid walks the rows without the window seeing scrolls.
    class Silencio {
    public:
        explicit Silencio(FonteDados& f) : f_(f) { ++f_.silencio_; }
        ~Silencio() { --f_.silencio_; }
        Silencio(const Silencio&) = delete;
        Silencio& operator=(const Silencio&) = delete;

    private:
        FonteDados& f_;
    };
    bool silenciosa() const { return silencio_ > 0; }

    // While one lives, the controls hear nothing though the dataset's handlers all run; when
    // the last one goes they read everything once (a batch of posts without a grid redrawn
    // for each).
    class Pausa {
    public:
        explicit Pausa(db::ClientDataSet& ds) : f_(de(ds)) { ++f_->pausa_; }
        ~Pausa() {
            if (--f_->pausa_ == 0) {
                f_->avisa(AvisoDados::Aberto);
            }
        }
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        std::shared_ptr<FonteDados> f_;
    };

    // Puts our handlers back where the window replaced them (also done at every event).
    void garanteGanchos();
    void avisa(AvisoDados aviso, int campo = -1);

private:
    explicit FonteDados(db::ClientDataSet& ds) : ds_(ds) {}

    db::ClientDataSet& ds_;
    std::vector<OuvinteDados*> ouvintes_;
    int silencio_ = 0;
    int pausa_ = 0;
};

}  // namespace zx::ui
