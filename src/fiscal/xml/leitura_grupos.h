#pragma once

#include <cstddef>
#include <string_view>

#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

// The groups of a document walked by views of it: each occurrence of a repeated group is found
// once, after the one before, from the reader's tag index, never by counting the earlier ones
// again, so a list of any length costs the same per item.
class GruposDoDocumento {
public:
    // After ValidaEstrutura: the views are of the text it left.
    explicit GruposDoDocumento(TLeitor& leitor) : leitor_(&leitor), doc_(leitor.Arquivo()) {}

    // The first `tag` element inside `dentro` (a view of the document) from offset `de` on;
    // empty when none.
    std::string_view Elemento(std::string_view dentro, std::string_view tag, size_t de = 0) const {
        if (dentro.empty())
            return {};
        const size_t inicio = static_cast<size_t>(dentro.data() - doc_.data());
        const size_t ate = inicio + dentro.size();
        const size_t p = leitor_->ProximaEtiqueta(tag, false, de > inicio ? de : inicio);
        if (p == std::string_view::npos || p >= ate)
            return {};
        const size_t gt = doc_.find('>', p);
        if (gt == std::string_view::npos)
            return {};
        size_t fim = gt + 1;
        if (doc_[gt - 1] != '/') {
            const size_t c = leitor_->ProximaEtiqueta(tag, true, gt);
            if (c == std::string_view::npos || c >= ate)
                return {};
            fim = doc_.find('>', c) + 1;
        }
        return doc_.substr(p, fim - p);
    }
    // Runs `f` on each `tag` element inside `dentro`, in order, with it as the current group.
    template <class F>
    void Cada(std::string_view dentro, std::string_view tag, F f) const {
        size_t de = 0;
        for (std::string_view g; !(g = Elemento(dentro, tag, de)).empty();) {
            de = static_cast<size_t>(g.data() - doc_.data()) + g.size();
            leitor_->AtribuiGrupo(g);
            f(g);
        }
    }
    // The element as the current group; false, the group unchanged, when there is none.
    bool Entra(std::string_view dentro, std::string_view tag, std::string_view* g = nullptr) const {
        const std::string_view e = Elemento(dentro, tag);
        if (e.empty())
            return false;
        leitor_->AtribuiGrupo(e);
        if (g)
            *g = e;
        return true;
    }

private:
    TLeitor* leitor_;
    std::string_view doc_;
};

}  // namespace zx::fiscal
