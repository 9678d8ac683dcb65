/*
 * Lets several listeners follow one dataset through a shared source that hooks the dataset's event
 * slots and passes each event on as a notice. The registry holds weak references only, so whoever
 * calls de() must keep the result alive. The hooks are weak too: once the source is gone, they
 * just run the handler they replaced. A handler assigned later displaces a hook, so
 * garanteGanchos() runs again on lookups and before listeners are told.
 */
#include "platform/ui/fonte_dados.h"

#include "platform/db/clientdataset.h"

#include <algorithm>
#include <map>

namespace zx::ui {
namespace {

std::map<db::ClientDataSet*, std::weak_ptr<FonteDados>>& registro() {
    static std::map<db::ClientDataSet*, std::weak_ptr<FonteDados>> r;
    return r;
}

// Our handler on a dataset event: the one it replaced runs first.
struct Gancho {
    std::weak_ptr<FonteDados> fonte;
    std::function<void(db::ClientDataSet&)> anterior;
    AvisoDados aviso;

    void operator()(db::ClientDataSet& ds) const {
        // The lock keeps the source alive through the call, even if the earlier handler drops the
        // last outside reference.
        auto f = fonte.lock();
        // Silence also skips the replaced handler, not just the listeners.
        if (f && f->silenciosa()) {
            return;
        }
        if (anterior) {
            anterior(ds);
        }
        if (f) {
            f->avisa(aviso);
        }
    }
};

struct GanchoCampo {
    std::weak_ptr<FonteDados> fonte;
    std::function<void(db::Field&)> anterior;

    void operator()(db::Field& campo) const {
        auto f = fonte.lock();
        if (f && f->silenciosa()) {
            return;
        }
        if (anterior) {
            anterior(campo);
        }
        if (f) {
            f->avisa(AvisoDados::Campo, campo.index());
        }
    }
};

template <typename G, typename Evento>
bool nosso(const Evento& evento, const FonteDados* f) {
    // target() is null unless the slot holds exactly a G. A hook whose source has died does not
    // match either, so a new source wraps it.
    const G* g = evento.template target<G>();
    return g && g->fonte.lock().get() == f;
}

}  // namespace

std::shared_ptr<FonteDados> FonteDados::de(db::ClientDataSet& ds) {
    auto& r = registro();
    if (auto it = r.find(&ds); it != r.end()) {
        if (auto f = it->second.lock()) {
            f->garanteGanchos();
            return f;
        }
    }
    std::shared_ptr<FonteDados> f(new FonteDados(ds));
    r[&ds] = f;
    // Hooks need weak_from_this(), which is empty until a shared_ptr owns the object, so they
    // cannot be set in the constructor.
    f->garanteGanchos();
    return f;
}

void FonteDados::esvazia(db::ClientDataSet& lista) {
    lista.cancel();
    {
        Silencio s(*de(lista));
        lista.first();
        while (!lista.isEmpty()) {
            lista.deleteRecord();
        }
        lista.mergeChangeLog();
    }
    // Sent after the silent block has ended: one Aberto stands in for the notices of all the
    // deleted rows.
    avisaMudanca(lista);
}

void FonteDados::avisaMudanca(db::ClientDataSet& ds) {
    auto& r = registro();
    // Only looks the source up; with nobody following the dataset, none is created.
    if (auto it = r.find(&ds); it != r.end()) {
        if (auto f = it->second.lock()) {
            f->garanteGanchos();
            f->avisa(AvisoDados::Aberto);
        }
    }
}

FonteDados::~FonteDados() {
    auto& r = registro();
    // An entry that has not expired belongs to a newer source for the same dataset and must stay.
    if (auto it = r.find(&ds_); it != r.end() && it->second.expired()) {
        r.erase(it);
    }
}

void FonteDados::adiciona(OuvinteDados* o) {
    ouvintes_.push_back(o);
}

void FonteDados::remove(OuvinteDados* o) {
    ouvintes_.erase(std::remove(ouvintes_.begin(), ouvintes_.end(), o), ouvintes_.end());
}

void FonteDados::garanteGanchos() {
    const std::weak_ptr<FonteDados> eu = weak_from_this();
    auto liga = [&](std::function<void(db::ClientDataSet&)>& evento, AvisoDados aviso) {
        if (!nosso<Gancho>(evento, this)) {
            // The slot's current handler moves into the hook, which calls it first; an empty slot
            // leaves anterior empty.
            evento = Gancho{eu, std::move(evento), aviso};
        }
    };
    liga(ds_.afterOpen, AvisoDados::Aberto);
    liga(ds_.afterScroll, AvisoDados::Rolou);
    liga(ds_.onNewRecord, AvisoDados::NovoRegistro);
    liga(ds_.afterPost, AvisoDados::Gravou);
    liga(ds_.afterCancel, AvisoDados::Cancelou);
    liga(ds_.afterDelete, AvisoDados::Excluiu);
    // Fields are made again at every open.
    for (int i = 0; i < ds_.fieldCount(); ++i) {
        auto& evento = ds_.field(i).onChange;
        if (!nosso<GanchoCampo>(evento, this)) {
            evento = GanchoCampo{eu, std::move(evento)};
        }
    }
}

void FonteDados::avisa(AvisoDados aviso, int campo) {
    if (pausa_ > 0) {
        return;
    }
    garanteGanchos();
    // A control may unbind itself while hearing: walk a copy.
    const auto ouvintes = ouvintes_;
    for (OuvinteDados* o : ouvintes) {
        // A listener removed by an earlier one in this round may already be destroyed, so it is
        // looked up in the live list before the call.
        if (std::find(ouvintes_.begin(), ouvintes_.end(), o) != ouvintes_.end()) {
            o->avisoDados(aviso, campo);
        }
    }
}

}  // namespace zx::ui
