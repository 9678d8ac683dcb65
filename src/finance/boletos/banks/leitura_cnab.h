#pragma once
// What every bank's return reader shares: a record read field by field, each refusal naming the
// line and the field, and the skeleton of a CNAB 400 return (header, details, trailer).

#include "finance/boletos/gbCobranca.h"

#include <QStringView>

#include <functional>
#include <span>
#include <vector>

namespace zx::cnab {

// One record of the file with its line number (from 1), so that every refusal names the line.
class Leitura {
public:
    Leitura(const QString& linha, int numero) : linha_(linha), numero_(numero) {}

    int numero() const { return numero_; }
    QChar em(int posicao) const {
        return posicao <= linha_.size() ? linha_.at(posicao - 1) : QChar();
    }
    QString texto(int inicio, int fim) const {
        return linha_.mid(inicio - 1, fim - inicio + 1).toString();
    }
    QString aparado(int inicio, int fim) const { return texto(inicio, fim).trimmed(); }

    // A number field; a field read "trimmed" may also be all blanks (zero).
    qint64 numero(int inicio, int fim, const char* campo, bool aparar = false) const;
    // Amounts carry two implied decimals.
    TMoeda valor(int inicio, int fim, const char* campo, bool aparar = false) const {
        return numero(inicio, fim, campo, aparar) * (kUmReal / 100);
    }
    // ddmmyyyy; "00000000" is no date only where the bank may leave the field empty.
    TDataHora data8(int inicio, const char* campo, bool zeros_sem_data = false) const;
    // ddmmyy: a year above 69 is of the 1900s, any other of the 2000s.
    TDataHora data6(int inicio, const char* campo, bool zeros_sem_data = false) const;
    // A credit date (ddmmyy, zeros for none) that only a record settling a title must carry:
    // blanks elsewhere are no date.
    TDataHora data6_credito(int inicio, const char* campo, TTipoOcorrencia tipo) const;

private:
    TDataHora data(int ano, int mes, int dia, int inicio, int fim, const char* campo) const;

    QStringView linha_;
    int numero_;
};

// The payee as every bank's CNAB 400 return names it: the bank (header 77-79), the name (header
// 47-76, trimmed), the registration kind (detail 2-3) and number (detail 4-17).
void le_cedente_400(const Leitura& cabecalho, const Leitura& detalhe, TgbCedente& cedente);

// The amounts every bank's CNAB 400 return carries at the same places (215-292): IOF,
// abatement, discount, paid (le_pago_400, by the bank of the title's payee), interest and other
// credits (this one may be blank).
void le_valores_400(const Leitura& r, TgbTitulo& t);

// What a bank's CNAB 400 return carries in its paid field (254-266 in every layout read here), as
// the bank's manual defines it: the payer's payment ("valor pago", "valor recebido"), the bank's
// charges taken from it apart, for every bank but Itaú (341), whose "valor principal" is what it
// put into the account, its collection fee (176-188) already taken out.
enum class CampoPago400 { bruto, liquido_tarifa };
CampoPago400 campo_pago_400(const QString& codigo_banco);
// ValorPago and ValorCreditado from the paid field, after the record's charges are read.
void le_pago_400(const Leitura& r, TgbTitulo& t, const QString& codigo_banco);
// The same from a CNAB 240 segment U: 78-92 the payer's payment, 93-107 the net credited.
void le_pago_240(const Leitura& r, TgbTitulo& t);

// Clears Titulos and refuses an empty file; answers the first line's length.
qsizetype inicia_retorno(TgbCobranca& cobranca, const QStringList& linhas);
// A first line of neither layout: LayoutArquivo laOutro and "Tamanho de registro inválido".
[[noreturn]] void recusa_tamanho(TgbCobranca& cobranca, qsizetype tamanho);
// LerRetorno of a bank that reads CNAB 400 and only recognises CNAB 240: a first line of 240
// sets laCNAB240 and is refused as a layout this reader does not read, one of 400 sets
// laCNAB400 and is read by `ler_400`, any other length is refused as recusa_tamanho does.
bool le_retorno_240_400(TgbCobranca& cobranca, const QStringList& linhas,
                        const std::function<bool()>& ler_400);

// "1"/"01" a person, "2"/"02" a company, anything else tiOutro.
TTipoInscricao inscricao_retorno(const QString& codigo);
// Refuses a record that is not of the layout's width, naming the line.
void confere_tamanho(const QString& linha, int numero, int tamanho);
// The lines that count: blank lines at the end of a file are no records.
int linhas_uteis(const QStringList& linhas);
[[noreturn]] void sem_trailer(int ultima);
[[noreturn]] void retorno_vazio();
// A file that holds details but none this reader takes would be read as "0 titles": it is
// refused naming the first detail left out (`linha`, 1-based; 0 when there was none).
void confere_detalhes_lidos(int titulos, int linha_ignorada, const QString& registro);
// "Este não é um retorno de cobrança do banco %s - %s".
[[noreturn]] void recusa_banco(const QString& codigo, const QString& nome);

// One code of a bank's occurrence table: the kind its text says and the bank's text (null where
// the bank gives the code a kind but no text).
struct Ocorrencia {
    int codigo;
    TTipoOcorrencia tipo;
    const char* texto = nullptr;
};

// One reason of a refused entry or command, in the bank's words.
struct Motivo {
    int codigo;
    const char* texto;
};

// A code of at most `largura` digits (blanks around allowed) as a number; -1 for blanks or
// anything else.
int codigo_numerico(QStringView texto, int largura = 2);
const Ocorrencia* procura_ocorrencia(std::span<const Ocorrencia> tabela, qint64 codigo);
// The bank's text of a code of at most `largura` characters; empty for blanks, a code that is not
// a number or one the table lacks.
QString texto_ocorrencia(std::span<const Ocorrencia> tabela, QStringView codigo, int largura = 2);
// The text of a reason code; empty for one the list lacks.
QString texto_motivo(std::span<const Motivo> motivos, qint64 codigo);
// The text of the last code with one among the first `pares` two-character codes of the field.
QString ultimo_motivo(std::span<const Motivo> motivos, QStringView campo, int pares);
// The table as TabelaOcorrencias gives it: codes of two digits.
std::vector<OcorrenciaBanco> tabela_ocorrencias(TLayoutArquivo layout,
                                                std::span<const Ocorrencia> tabela);
// A CNAB 400 detail's occurrence (109-110): the code as read, and its text and kind from the
// table; a code the table lacks is toRetornoOutrasOcorrencias without a text.
void le_ocorrencia_400(const Leitura& r, std::span<const Ocorrencia> tabela, TgbTitulo& t);

// A bank's CNAB 400 return: the header must begin "02RETORNO01COBRANCA" and carry the bank's
// code at 77-79; DataArquivo (95-100, zeros for none) and NumeroArquivo (109-113) are set; every
// detail (type "1") is read into a fresh title by `detalhe`, which gets the header too; other
// records are passed over; the trailer (type "9") must be the last record.
struct Retorno400 {
    QString codigo_banco;
    QString nome_banco;
    std::function<void(const Leitura& cabecalho, const Leitura& detalhe, TgbTitulo& titulo)> detalhe;
    // Where the bank puts DataArquivo and NumeroArquivo elsewhere; unset, 95-100 and 109-113.
    std::function<void(const Leitura& cabecalho, TgbCobranca& cobranca)> cabecalho = {};
};
bool ler_retorno_400(TgbCobranca& cobranca, const QStringList& linhas, const Retorno400& banco);

}  // namespace zx::cnab
