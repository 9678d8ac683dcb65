// The person history's listings of cheques, expenses, vehicle purchase orders, freight bills and
// revenues: every row of the person in the company for the list events, the sum of their values
// (cancelled documents left out) for the total events.

#include "database/server_logic/textos.h"

namespace zx::logica {
namespace {

const char* const kChequeEmitido = R"(CREATE OR ALTER PROCEDURE PRO_HIST_CHEQUE_EMITIDO (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_FORNECEDOR INTEGER)
RETURNS (
  EMPRESA INTEGER,
  NUMERO INTEGER,
  CONTA INTEGER,
  DESCRICAO_CONTA VARCHAR(50),
  NUMERO_CHEQUE INTEGER,
  EMISSAO DATE,
  VENCIMENTO DATE,
  VALOR DOUBLE PRECISION,
  DESTINATARIO VARCHAR(80),
  STATUS VARCHAR(10))
AS
BEGIN
  IF (E_EVENTO = 'Fornecedor') THEN
    FOR SELECT CH.EMPRESA, CH.NUMERO, CH.CONTA, C.DESCRICAO, CH.NUMERO_CHEQUE, CH.EMISSAO,
               CH.VENCIMENTO, CH.VALOR, CH.DESTINATARIO, CH.STATUS
          FROM MOV_CHEQUE_EMITIDO CH
          LEFT JOIN CAD_CONTA C ON C.EMPRESA = CH.EMPRESA AND C.CADASTRO = CH.CONTA
         WHERE CH.EMPRESA = :E_EMPRESA
           AND CH.FORNECEDOR = :E_FORNECEDOR
          INTO :EMPRESA, :NUMERO, :CONTA, :DESCRICAO_CONTA, :NUMERO_CHEQUE, :EMISSAO,
               :VENCIMENTO, :VALOR, :DESTINATARIO, :STATUS
    DO
      SUSPEND;
  ELSE IF (E_EVENTO = 'Total Cheque') THEN
  BEGIN
    SELECT SUM(VALOR)
      FROM MOV_CHEQUE_EMITIDO
     WHERE EMPRESA = :E_EMPRESA
       AND FORNECEDOR = :E_FORNECEDOR
       AND STATUS IS DISTINCT FROM 'Cancelado'
      INTO :VALOR;
    SUSPEND;
  END
END)";

// "Cliente": cheques received from the person; "Fornecedor": cheques passed on to the person.
const char* const kChequeRecebido = R"(CREATE OR ALTER PROCEDURE PRO_HIST_CHEQUE_RECEBIDO (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_CLIENTE INTEGER,
  E_FORNECEDOR INTEGER)
RETURNS (
  EMPRESA INTEGER,
  NUMERO INTEGER,
  BANCO INTEGER,
  NOME_BANCO VARCHAR(50),
  NUMERO_CHEQUE INTEGER,
  EMISSAO DATE,
  VENCIMENTO DATE,
  VALOR DOUBLE PRECISION,
  TITULAR VARCHAR(80),
  STATUS VARCHAR(25))
AS
BEGIN
  IF (E_EVENTO IN ('Cliente', 'Fornecedor')) THEN
    FOR SELECT CH.EMPRESA, CH.NUMERO, CH.BANCO, B.NOME, CH.NUMERO_CHEQUE, CH.EMISSAO,
               CH.VENCIMENTO, CH.VALOR, CH.TITULAR, CH.STATUS
          FROM MOV_CHEQUE_RECEBIDO CH
          LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO
         WHERE CH.EMPRESA = :E_EMPRESA
           AND ((:E_EVENTO = 'Cliente' AND CH.CLIENTE = :E_CLIENTE)
             OR (:E_EVENTO = 'Fornecedor' AND CH.FORNECEDOR = :E_FORNECEDOR))
          INTO :EMPRESA, :NUMERO, :BANCO, :NOME_BANCO, :NUMERO_CHEQUE, :EMISSAO,
               :VENCIMENTO, :VALOR, :TITULAR, :STATUS
    DO
      SUSPEND;
  ELSE IF (E_EVENTO IN ('Total Cheque', 'Total Repassado')) THEN
  BEGIN
    SELECT SUM(VALOR)
      FROM MOV_CHEQUE_RECEBIDO
     WHERE EMPRESA = :E_EMPRESA
       AND ((:E_EVENTO = 'Total Cheque' AND CLIENTE = :E_CLIENTE)
         OR (:E_EVENTO = 'Total Repassado' AND FORNECEDOR = :E_FORNECEDOR))
       AND STATUS IS DISTINCT FROM 'Cancelado'
      INTO :VALOR;
    SUSPEND;
  END
END)";

const char* const kOrdemCompra = R"(CREATE OR ALTER PROCEDURE PRO_HIST_ORDEM_COMPRA (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_FORNECEDOR INTEGER)
RETURNS (
  EMPRESA INTEGER,
  NUMERO INTEGER,
  EMISSAO DATE,
  DOCUMENTO VARCHAR(15),
  DESCRICAO VARCHAR(80),
  VALOR DOUBLE PRECISION,
  VEICULO INTEGER,
  PLACA_VEICULO VARCHAR(8),
  DESCRICAO_VEICULO VARCHAR(50),
  STATUS VARCHAR(10))
AS
BEGIN
  IF (E_EVENTO = 'Fornecedor') THEN
    FOR SELECT O.EMPRESA, O.NUMERO, O.EMISSAO, O.DOCUMENTO, O.DESCRICAO, O.VALOR, O.VEICULO,
               V.PLACA, V.DESCRICAO, O.STATUS
          FROM MOV_ORDEM_COMPRA O
          LEFT JOIN CAD_VEICULO V ON V.EMPRESA = O.EMPRESA AND V.CADASTRO = O.VEICULO
         WHERE O.EMPRESA = :E_EMPRESA
           AND O.FORNECEDOR = :E_FORNECEDOR
          INTO :EMPRESA, :NUMERO, :EMISSAO, :DOCUMENTO, :DESCRICAO, :VALOR, :VEICULO,
               :PLACA_VEICULO, :DESCRICAO_VEICULO, :STATUS
    DO
      SUSPEND;
  ELSE IF (E_EVENTO = 'Total Ordem Compra') THEN
  BEGIN
    SELECT SUM(VALOR)
      FROM MOV_ORDEM_COMPRA
     WHERE EMPRESA = :E_EMPRESA
       AND FORNECEDOR = :E_FORNECEDOR
       AND STATUS IS DISTINCT FROM 'Cancelado'
      INTO :VALOR;
    SUSPEND;
  END
END)";

const char* const kConhecimentoFrete = R"(CREATE OR ALTER PROCEDURE PRO_HIST_CONHECIMENTO_FRETE (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_TRANSPORTADORA INTEGER)
RETURNS (
  EMPRESA INTEGER,
  NUMERO INTEGER,
  EMISSAO DATE,
  CNPJ_CPF_TRANSPORTADORA VARCHAR(18),
  NUMERO_CONHECIMENTO_FRETE VARCHAR(25),
  VALOR_FRETE DOUBLE PRECISION,
  STATUS VARCHAR(10))
AS
BEGIN
  IF (E_EVENTO = 'Transportadora') THEN
    FOR SELECT EMPRESA, NUMERO, EMISSAO, CNPJ_CPF_TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE,
               VALOR_FRETE, STATUS
          FROM MOV_CONHECIMENTO_FRETE
         WHERE EMPRESA = :E_EMPRESA
           AND TRANSPORTADORA = :E_TRANSPORTADORA
          INTO :EMPRESA, :NUMERO, :EMISSAO, :CNPJ_CPF_TRANSPORTADORA, :NUMERO_CONHECIMENTO_FRETE,
               :VALOR_FRETE, :STATUS
    DO
      SUSPEND;
  ELSE IF (E_EVENTO = 'Total Frete') THEN
  BEGIN
    SELECT SUM(VALOR_FRETE)
      FROM MOV_CONHECIMENTO_FRETE
     WHERE EMPRESA = :E_EMPRESA
       AND TRANSPORTADORA = :E_TRANSPORTADORA
       AND STATUS IS DISTINCT FROM 'Cancelado'
      INTO :VALOR_FRETE;
    SUSPEND;
  END
END)";

// Expenses of a supplier and revenues of a customer are listed alike: the person's rows of one
// table in the company for the list event, their sum for the total event.
QString lancamentos(const char* procedure, const char* parametro, const char* evento, const char* evento_total,
                    const char* tabela, const char* coluna) {
    return QStringLiteral(R"(CREATE OR ALTER PROCEDURE %1 (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  %2 INTEGER)
RETURNS (
  EMPRESA INTEGER,
  NUMERO INTEGER,
  EMISSAO DATE,
  DOCUMENTO VARCHAR(15),
  DESCRICAO VARCHAR(80),
  OBSERVACAO VARCHAR(80),
  VALOR DOUBLE PRECISION)
AS
BEGIN
  IF (E_EVENTO = '%3') THEN
    FOR SELECT EMPRESA, NUMERO, EMISSAO, DOCUMENTO, DESCRICAO, OBSERVACAO, VALOR
          FROM %5
         WHERE EMPRESA = :E_EMPRESA
           AND %6 = :%2
          INTO :EMPRESA, :NUMERO, :EMISSAO, :DOCUMENTO, :DESCRICAO, :OBSERVACAO, :VALOR
    DO
      SUSPEND;
  ELSE IF (E_EVENTO = '%4') THEN
  BEGIN
    SELECT SUM(VALOR)
      FROM %5
     WHERE EMPRESA = :E_EMPRESA
       AND %6 = :%2
      INTO :VALOR;
    SUSPEND;
  END
END)")
        .arg(QLatin1String(procedure), QLatin1String(parametro), QLatin1String(evento), QLatin1String(evento_total),
             QLatin1String(tabela), QLatin1String(coluna));
}

}  // namespace

// After the 22 procedures of the recreation list, so that every database holds them.
std::vector<Objeto> objetos_historico_pessoa() {
    return {
        {QStringLiteral("PRO_HIST_CHEQUE_EMITIDO"), false, 23, u(kChequeEmitido)},
        {QStringLiteral("PRO_HIST_CHEQUE_RECEBIDO"), false, 24, u(kChequeRecebido)},
        {QStringLiteral("PRO_HIST_DESPESA"), false, 25,
         lancamentos("PRO_HIST_DESPESA", "E_FORNECEDOR", "Fornecedor", "Total Despesa", "MOV_DESPESA", "FORNECEDOR")},
        {QStringLiteral("PRO_HIST_ORDEM_COMPRA"), false, 26, u(kOrdemCompra)},
        {QStringLiteral("PRO_HIST_CONHECIMENTO_FRETE"), false, 27, u(kConhecimentoFrete)},
        {QStringLiteral("PRO_HIST_RECEITA"), false, 28,
         lancamentos("PRO_HIST_RECEITA", "E_CLIENTE", "Cliente", "Total Receita", "MOV_RECEITA", "CLIENTE")},
    };
}

}  // namespace zx::logica
