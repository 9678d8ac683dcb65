#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

// What a reading could not take as written, as lines naming the field and its value: a code no
// table knows, a number that is none, an element left empty. The field keeps what it held (the
// model's default), never another code or a 0 that would pass for a value read.
class AlertasDeLeitura {
public:
    AlertasDeLeitura(const TLeitor& leitor, std::vector<std::string>& alertas)
        : l_(&leitor), alertas_(&alertas) {}

    void Adiciona(std::string alerta) const { alertas_->push_back(std::move(alerta)); }

    // A code as its table converts the text; an empty text takes the table's own default.
    template <class E>
    void Codigo(E& campo, E (*conversao)(bool&, std::string_view), std::string_view tag,
                std::string_view texto) const {
        bool ok = false;
        E valor = conversao(ok, texto);
        if (!ok && !Apara(texto).empty()) {
            Adiciona(CodigoDesconhecido(tag, texto));
            return;
        }
        campo = valor;
    }
    // Read from the current group; an element written but left empty is an alert too.
    template <class E>
    void Codigo(E& campo, E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        std::string texto = l_->LeTexto(tag);
        if (texto.empty() && Presente(tag.Nome()))
            return;
        Codigo(campo, conversao, tag.Nome(), texto);
    }

    // A number read by `le` from a reader (set to refuse non-numbers): a text that is no number,
    // or an element written empty, is an alert and the field keeps its value.
    template <class V, class F>
    void Numero(V& campo, std::string_view tag, F le) const {
        V valor;
        try {
            valor = le(*l_);
        } catch (const EZxDFeException& e) {
            TLeitor limpo;
            if (!SemMarcacao(tag, limpo)) {
                Adiciona(e.what());
                return;
            }
            try {
                valor = le(limpo);
            } catch (const EZxDFeException& outro) {
                Adiciona(outro.what());
                return;
            }
        }
        if (valor == V() && Vazio(tag))
            return;
        campo = valor;
    }

    // A date (fcData) or date-time (fcDataHora; `fuso` takes the offset it carries) of the
    // current group; one written inside CDATA or beside a comment is read from its text. Raises
    // EZxDFeException when the text is no date.
    TDateTime LeData(TdfeFormatoCampo formato, const NomeDeTag& tag,
                     std::string* fuso = nullptr) const;
    // The same, where a text that is no date, or an element written empty, is an alert and the
    // field (and its offset) keep what they held.
    void Data(TDateTime& campo, TdfeFormatoCampo formato, const NomeDeTag& tag,
              std::string* fuso = nullptr) const;

    // The element is in the current group with nothing in it: reported, and true.
    bool Vazio(std::string_view tag) const;
    // The element is in the current group (its text already known to be empty): reported, and
    // true.
    bool Presente(std::string_view tag) const;

    // The field's text as a text field reads it (CDATA taken, comments dropped), alone in a
    // reader of its own, for a number or date written with them; false when that text is empty
    // or still holds markup.
    bool SemMarcacao(std::string_view tag, TLeitor& limpo) const;

    static std::string CodigoDesconhecido(std::string_view tag, std::string_view texto);
    // Worded as the reader words a number it refuses.
    static std::string NumeroInvalido(std::string_view tag, std::string_view texto);

private:
    const TLeitor* l_;
    std::vector<std::string>* alertas_;
};

}  // namespace zx::fiscal
