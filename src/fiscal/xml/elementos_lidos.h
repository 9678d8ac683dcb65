#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

// The elements a reader takes from a document, written as the reader walks it: the groups it
// narrows to, each with the fields it asks of it, "emit{CNPJ xNome enderEmit{xLgr nro}}". A
// field is asked of its group at any depth, as the reader searches, so a wrapper the reader
// passes over (ICMS00 inside ICMS) needs no entry; a group whose only field is "*" is taken
// whole (the signature, the protocol: checked, not stored). Names compare without case, as the
// reader's do.
class ElementosLidos {
public:
    explicit ElementosLidos(std::string_view descricao);

    // Every element of the reader's document that it does not take, "<nome>" (with the
    // system's words for the groups it names, "<IBSCBS> (IBS e CBS da reforma tributária)"),
    // each name once, in document order: an unknown element holding nothing taken is named
    // itself, not its children. One pass over the tags the structure check found.
    std::vector<std::string> NaoLidos(const TLeitor& leitor) const;

private:
    struct Filho {
        std::string chave;  // the name in lower case
        int no;             // the group's node; -1 for a field
    };
    struct No {
        std::vector<Filho> filhos;  // by chave
        bool tudo = false;
    };
    // The child of node `no` named `nome`; nullptr when the reader asks no such one there.
    const Filho* Procura(int no, std::string_view nome) const;

    std::vector<No> nos_;
};

}  // namespace zx::fiscal
