#pragma once
// What every bank's remittance writer shares: a fixed-width record built field by field, dates
// and amounts as the records carry them, and the refusals of what a record cannot carry.

#include "finance/boletos/gbCobranca.h"

namespace zx::cnab {

// One record; constants go in as they are, variable fields through Formatar.
class Registro {
public:
    explicit Registro(int tamanho) : tamanho_(tamanho) { texto_.reserve(tamanho); }
    Registro& num(const QString& valor, int largura) {
        texto_ += Formatar(valor, largura, false, QLatin1Char('0'));
        return *this;
    }
    Registro& num(std::int64_t valor, int largura) { return num(QString::number(valor), largura); }
    Registro& txt(const QString& valor, int largura) {
        texto_ += Formatar(valor, largura, true, QLatin1Char(' '));
        return *this;
    }
    // Right-aligned with blanks.
    Registro& dir(const QString& valor, int largura) {
        texto_ += Formatar(valor, largura, false, QLatin1Char(' '));
        return *this;
    }
    Registro& campo(const QString& valor, int largura, bool esquerda, QChar preenchimento) {
        texto_ += Formatar(valor, largura, esquerda, preenchimento);
        return *this;
    }
    // A run of fields already fitted.
    Registro& campos(const QString& ja_formatados) {
        texto_ += ja_formatados;
        return *this;
    }
    Registro& fixo(QLatin1StringView valor) {
        texto_ += valor;
        return *this;
    }
    Registro& brancos(int largura) {
        texto_ += QString(largura, QLatin1Char(' '));
        return *this;
    }
    Registro& zeros(int largura) {
        texto_ += QString(largura, QLatin1Char('0'));
        return *this;
    }
    // The finished record; a wrong width is a fault of the writer, never of the data.
    QString texto() const;

private:
    QString texto_;
    int tamanho_;
};

// "ddMMyyyy" (or "ddMMyy"), zeros for no date.
QString data_remessa(TDataHora data, bool ano_curto = false);
// An amount in whole cents as a digit string; a negative amount is refused naming the title.
QString valor_remessa(const TgbTitulo& titulo, TMoeda valor);
// The same in a field of `largura` digits: an amount the field cannot hold is refused naming the
// title, never cut to its last digits.
QString valor_remessa(const TgbTitulo& titulo, TMoeda valor, int largura);
// A date the bank cannot take empty ("vencimento", "emissão"): a title without it is refused
// naming the title rather than sent with a date of zeros.
QString data_obrigatoria(const TgbTitulo& titulo, TDataHora data, const char* qual,
                         bool ano_curto = false);
// The bank code of a title fitted to three digits ("000" without one).
QString codigo_banco_titulo(const TgbTitulo& titulo);

// Registration kind: "1" a person, "2" a company, the given code otherwise.
QString tipo_inscricao(TTipoInscricao tipo, const QString& outro);

// The refusal of a command a writer cannot send.
[[noreturn]] void recusa_ocorrencia(const TgbTitulo& titulo);

// The FEBRABAN CNAB 240 codes the banks share: the movement of a command (refusing one the layout
// has no code for), the document kind ("99" for one without a code) and who prints the boleto.
QString movimento_240(const TgbTitulo& titulo);
QString especie_240(TEspecieDocumento especie);
QString emissao_240(TEmissaoBoleto emissao);

}  // namespace zx::cnab
