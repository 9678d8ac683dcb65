#pragma once
// The bank return files the return window reads itself: CNAB 240 of banks 001, 085 and 104 and
// CNAB 400 of banks 237 and 341. The whole file is checked before anything is handed on, so a
// broken file is refused naming its line instead of settling one boleto with another's amounts.

#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zx::bancario {

// What the header tells of the collecting account, as the file carries it.
struct CabecalhoRetorno {
    QString banco;
    QString agencia, digito_agencia;
    QString conta, digito_conta;  // not for bank 104
    QString convenio;             // bank 104 only
    bool sigcb = false;           // bank 104: a SIGCB file, whose own numbers have 15 digits
};

// One detail record (for CNAB 240 the pair of segments T and U).
struct RegistroRetorno {
    int linha = 0;               // the file's line that names the boleto (segment T in CNAB 240)
    qint64 numero_boleto = 0;    // 0 when the field does not read
    QString ocorrencia;          // the bank's two-digit code
    TTipoOcorrencia tipo = toRetornoOutrasOcorrencias;
    QString texto_ocorrencia;    // the bank's text for the code
    QString motivo;              // the reasons of a refusal, as the bank's text when known
    // What the payer paid, whatever the bank writes in its paid field, and what the bank put
    // into the account (the payment less its charges).
    double valor_pago = 0, valor_creditado = 0;
    double despesas = 0, abatimento = 0, desconto = 0, juros = 0;
    double outros_creditos = 0;  // credited by the bank beside the payment (CNAB 240)
    QDate data_pagamento;        // invalid when the record carries none
    QString documento, sacado;
    bool liquidacao() const;
};

struct ArquivoRetorno {
    CabecalhoRetorno cabecalho;
    std::vector<RegistroRetorno> registros;
};

// The bank of a return file from its first line: "001", "085", "104", "237", "341", or empty.
QString banco_arquivo_retorno(const QString& primeira_linha);

// Where the bank's layout manual leaves the meaning of its paid field open, what the reader
// takes it to be, for the window to say once; empty where the manual defines it.
QString premissa_valor_pago(const QString& banco);

// Why a first line names none of those banks: its layout and the bank it names, for the clerk.
QString motivo_banco_nao_lido(const QString& primeira_linha);

// Reads the header fields of a recognised bank's file; the lines as linhas_arquivo_banco gives them.
CabecalhoRetorno le_cabecalho_retorno(const QString& banco, const QStringList& linhas);

// Every record of the file with its occurrence. A line the layout does not allow refuses the
// file: the answer is "Arquivo de Retorno Inválido na Linha N: " and what is wrong, and `arquivo`
// keeps no record. Empty when the file reads whole.
QString le_registros_retorno(const QString& banco, const QStringList& linhas, ArquivoRetorno& arquivo);

}  // namespace zx::bancario
