#pragma once
// What every bank's remittance writer shares: a fixed-width record built field by field, dates
// and amounts as the records carry them, and the refusals of what a record cannot carry.

#include "finance/boletos/gbCobranca.h"

#include <functional>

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
    // The payer's address as CNAB 400 details carry it: street, number and complement (40),
    // district (12), CEP (8, zeros after), city (15) and state (2).
    Registro& endereco_400(const TgbEndereco& endereco);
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
// The bank code of a title fitted to three digits ("000" without one).
QString codigo_banco_titulo(const TgbTitulo& titulo);

// Registration kind: "1" a person, "2" a company, the given code otherwise.
QString tipo_inscricao(TTipoInscricao tipo, const QString& outro);
// The same in two places, as CNAB 400 details carry it: "01", "02", "03" anything else.
QString tipo_inscricao_400(TTipoInscricao tipo);

// The refusal of a command a writer cannot send.
[[noreturn]] void recusa_ocorrencia(const TgbTitulo& titulo);

// The FEBRABAN CNAB 240 codes the banks share: the movement of a command (refusing one the layout
// has no code for), the document kind ("99" for one without a code) and who prints the boleto.
QString movimento_240(const TgbTitulo& titulo);
QString especie_240(TEspecieDocumento especie);
QString emissao_240(TEmissaoBoleto emissao);

// A date the record cannot go without ("ddMMyyyy" or "ddMMyy"): a title without it is refused
// naming the date and the own number, never written as zeros or as day zero.
QString data_exigida_remessa(const TgbTitulo& titulo, TDataHora data, const QString& nome,
                             bool ano_curto = false);
// An amount in whole cents that must fit a field of `largura` digits: a larger one is refused
// rather than cut from the left.
QString valor_remessa(const TgbTitulo& titulo, TMoeda valor, int largura);

// The own number as a remittance field of `largura` places holds it. One with more significant
// digits is refused naming the title: cut, two titles would give one record. In a field
// `alinhado_esquerda` (filled on the right) leading zeros are part of the number and count.
QString nosso_numero_remessa(const TgbTitulo& titulo, int largura, bool alinhado_esquerda = false);

// A bank's CNAB 400 remittance: the header from the collection and its first title, one detail
// per title numbered from 2 (a title of another bank stops the file with "Titulo não pertence ao
// banco %s - %s"), and the trailer, by default "9", blanks and its number.
struct Remessa400 {
    QString codigo_banco;
    QString nome_banco;
    std::function<QString(const TgbCobranca& cobranca, const TgbTitulo& primeiro)> cabecalho;
    std::function<QString(const TgbTitulo& titulo, int sequencia)> detalhe;
    // Where the bank's trailer sums up the file: the titles, their total in cents, its number.
    std::function<QString(int titulos, std::int64_t total_centavos, int sequencia)> trailer = {};
};
// A collection without titles is refused with "Não há títulos para gerar arquivo remessa".
QStringList gera_remessa_400(const TgbCobranca& cobranca, const Remessa400& banco);
// The writers that answer no for a collection without titles: `remessa` is left empty then,
// and whenever a title is refused.
bool gera_remessa_400(const TgbCobranca& cobranca, const Remessa400& banco, QStringList& remessa);

}  // namespace zx::cnab
