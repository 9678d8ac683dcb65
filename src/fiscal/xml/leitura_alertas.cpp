/*
 * Reads fields from a TLeitor and turns what cannot be taken as written into alert lines, leaving
 * the caller's variable as it was. Data goes through LeData, which falls back on a one-element
 * document built by SemMarcacao when the reader refuses the text. A zero date is then put to Vazio
 * and Presente, which tell an element written empty from an absent one.
 */
#include "fiscal/xml/leitura_alertas.h"

namespace zx::fiscal {

bool AlertasDeLeitura::Vazio(std::string_view tag) const {
    // Asked only of a field that read as nothing or zero: the searches are rare.
    return l_->LeTexto(tag).empty() && Presente(tag);
}

bool AlertasDeLeitura::Presente(std::string_view tag) const {
    const std::string_view grupo = l_->Grupo();
    const std::string& doc = l_->Arquivo();
    bool presente = false;
    if (!grupo.empty() && grupo.data() >= doc.data() &&
        grupo.data() + grupo.size() <= doc.data() + doc.size()) {
        // Here the group is a view into the document's own buffer, so the tag index can search
        // from the group's offset; a hit at or past the group's end lies outside it.
        const size_t de = static_cast<size_t>(grupo.data() - doc.data());
        const size_t p = l_->ProximaEtiqueta(tag, false, de);
        presente = p != std::string::npos && p < de + grupo.size();
    } else {
        // A group held in another buffer has no offset in the index and is scanned as text. The
        // character after the name is checked so that <vBC does not match <vBCST>.
        const std::string abre = "<" + std::string(tag);
        for (size_t p = grupo.find(abre); p != std::string_view::npos && !presente;
             p = grupo.find(abre, p + 1)) {
            const size_t fim = p + abre.size();
            presente = fim < grupo.size() && (grupo[fim] == '>' || grupo[fim] == '/' ||
                                              static_cast<unsigned char>(grupo[fim]) <= ' ');
        }
    }
    if (presente)
        Adiciona("Tag <" + std::string(tag) + "> vazia: o valor não foi lido");
    return presente;
}

TDateTime AlertasDeLeitura::LeData(TdfeFormatoCampo formato, const NomeDeTag& tag,
                                   std::string* fuso) const {
    try {
        if (fuso)
            *fuso = l_->LeFusoHorario(tag);
        return l_->LeCampo(formato, tag.Nome()).DataHora();
    } catch (const EZxDFeException&) {
        // The offset is read again as well, so that it and the date come from the same text.
        TLeitor limpo;
        if (!SemMarcacao(tag.Nome(), limpo))
            throw;
        if (fuso)
            *fuso = limpo.LeFusoHorario(tag);
        return limpo.LeCampo(formato, tag.Nome()).DataHora();
    }
}

void AlertasDeLeitura::Data(TDateTime& campo, TdfeFormatoCampo formato, const NomeDeTag& tag,
                            std::string* fuso) const {
    // Locals take the reading first, so a refused one leaves both campo and fuso untouched.
    std::string lido;
    TDateTime valor;
    try {
        valor = LeData(formato, tag, &lido);
    } catch (const EZxDFeException&) {
        Adiciona(std::string(formato == fcData ? "Data inválida" : "Data e hora inválida") +
                 " na tag <" + std::string(tag.Nome()) + ">: '" + l_->LeTexto(tag) + "'");
        return;
    }
    // An absent element raises no alert: Vazio returns false and the zero date is stored.
    if (valor == TDateTime() && Vazio(tag.Nome()))
        return;
    campo = valor;
    if (fuso)
        *fuso = lido;
}

bool AlertasDeLeitura::SemMarcacao(std::string_view tag, TLeitor& limpo) const {
    const std::string texto = l_->LeTexto(tag);
    // Once wrapped in tags again, a text with < or & would be taken as markup.
    if (texto.empty() || texto.find_first_of("<&") != std::string::npos)
        return false;
    const std::string nome(tag);
    limpo.AtribuiArquivo("<" + nome + ">" + texto + "</" + nome + ">");
    limpo.ExigeNumerosValidos(true);
    limpo.AtribuiGrupo(limpo.Arquivo());
    return true;
}

std::string AlertasDeLeitura::CodigoDesconhecido(std::string_view tag, std::string_view texto) {
    return "Código desconhecido na tag <" + std::string(tag) + ">: '" + std::string(texto) + "'";
}

std::string AlertasDeLeitura::NumeroInvalido(std::string_view tag, std::string_view texto) {
    return "Tag <" + std::string(tag) + "> com número inválido: '" + std::string(texto) + "'";
}

}  // namespace zx::fiscal
