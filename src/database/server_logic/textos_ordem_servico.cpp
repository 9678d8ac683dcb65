// Service orders and pre-sales: the stock they reserve and the service order's receivables.

#include "database/server_logic/textos.h"

namespace zx::logica {
namespace {

// Reserved stock is written from a NULL as from 0, or it would stay NULL for good.
QString reserva(const char* sinal, const char* quantidade, const char* empresa,
                const char* produto) {
    return u(R"(UPDATE CAD_PRODUTO
             SET ESTOQUE_EMPENHADO = UDF_FORMAT_FLOAT(COALESCE(ESTOQUE_EMPENHADO, 0) %1 %2, 3),
                 %5
           WHERE EMPRESA = %3
             AND CADASTRO = %4
             AND CONTROLA_ESTOQUE = '2';)")
        .arg(QLatin1String(sinal), QLatin1String(quantidade), QLatin1String(empresa),
             QLatin1String(produto), QLatin1String(kHashProduto));
}

// The active items of an order whose product keeps stock, with the company's switch.
QString laco_itens_ordem(const char* registro, const char* sinal) {
    return u(R"(FOR SELECT I.PRODUTO, I.QUANTIDADE, E.EMPENHAR_ORDEM_SERVICO
          FROM MOV_IT_ORDEM_SERVICO I
          JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO
          LEFT JOIN CAD_EMPRESA E ON E.CADASTRO = I.EMPRESA
         WHERE I.EMPRESA = %1.EMPRESA
           AND I.NUMERO = %1.NUMERO
           AND I.ITEM_CANCELADO = 'Não'
           AND P.CONTROLA_ESTOQUE = '2'
         ORDER BY I.SEQ
          INTO :VPRODUTO, :VQUANTIDADE, :VEMPENHAR_ORDEM_SERVICO
    DO
      IF (VEMPENHAR_ORDEM_SERVICO = '2') THEN
        )")
               .arg(QLatin1String(registro)) +
           reserva(sinal, ":VQUANTIDADE",
                   registro == QLatin1String("OLD") ? "OLD.EMPRESA" : "NEW.EMPRESA", ":VPRODUTO");
}

const char* const kVariaveisOrdem = R"(
  DECLARE VARIABLE VPRODUTO INTEGER;
  DECLARE VARIABLE VQUANTIDADE DOUBLE PRECISION;
  DECLARE VARIABLE VEMPENHAR_ORDEM_SERVICO TYPE OF COLUMN CAD_EMPRESA.EMPENHAR_ORDEM_SERVICO;)";

const char* const kStatusAberto = "('Aberta', 'Aguardando Peça', 'Concluida', 'Fechada')";

const char* const kApagaTitulosOrdem = R"(DELETE FROM MOV_CONTAS_RECEBER
       WHERE EMPRESA = OLD.EMPRESA
         AND CAIXA = 'OS'
         AND DOCUMENTO = 'OS'
         AND CLIENTE = OLD.CLIENTE
         AND NUMERO = OLD.NUMERO
         AND SERIE = '1';)";

QString ordem_servico_01() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_ORDEM_SERVICO_01 FOR MOV_ORDEM_SERVICO
ACTIVE BEFORE DELETE POSITION 0
AS)") + u(kVariaveisOrdem) +
           u(R"(
BEGIN
  IF (OLD.STATUS IN %1) THEN
    )")
               .arg(u(kStatusAberto)) +
           laco_itens_ordem("OLD", "-") + u(R"(

  DELETE FROM MOV_IT_ORDEM_SERVICO
   WHERE EMPRESA = OLD.EMPRESA
     AND NUMERO = OLD.NUMERO;
END)");
}

QString ordem_servico_02() {
    const QString aberto = u(kStatusAberto);
    return u(R"(CREATE OR ALTER TRIGGER MOV_ORDEM_SERVICO_02 FOR MOV_ORDEM_SERVICO
ACTIVE AFTER UPDATE POSITION 0
AS)") + u(kVariaveisOrdem) +
           u(R"(
  DECLARE VARIABLE VDESCRICAO_EQUIPAMENTO TYPE OF COLUMN CAD_EQUIPAMENTO.DESCRICAO;
BEGIN
  IF (NEW.STATUS IN ('Alterada', 'Faturada', 'Cancelada') AND OLD.STATUS IN %1) THEN
  BEGIN
    )")
               .arg(aberto) +
           laco_itens_ordem("OLD", "-") + u(R"(
    IF (NEW.STATUS = 'Cancelada') THEN
      )") + u(kApagaTitulosOrdem) +
           u(R"(
  END
  ELSE IF (NEW.STATUS = 'Fechada' AND OLD.STATUS = 'Faturada') THEN
  BEGIN
    )") + laco_itens_ordem("NEW", "+") +
           u(R"(
    )") + u(kApagaTitulosOrdem) +
           u(R"(
  END

  IF (NEW.CLIENTE <> OLD.CLIENTE OR NEW.DESCRICAO <> OLD.DESCRICAO OR
      NEW.EQUIPAMENTO <> OLD.EQUIPAMENTO OR NEW.ATENDENTE <> OLD.ATENDENTE) THEN
  BEGIN
    VDESCRICAO_EQUIPAMENTO = NULL;
    SELECT DESCRICAO
      FROM CAD_EQUIPAMENTO
     WHERE EMPRESA = NEW.EMPRESA
       AND CADASTRO = NEW.EQUIPAMENTO
      INTO :VDESCRICAO_EQUIPAMENTO;
    UPDATE MOV_CONTAS_RECEBER
       SET CLIENTE = NEW.CLIENTE,
           REFERENCIA = UDF_COPY(NEW.DESCRICAO, 1, 80),
           OBSERVACAO = UDF_COPY('EQUIPAMENTO..:  ' || COALESCE(:VDESCRICAO_EQUIPAMENTO, ''), 1, 80),
           VENDEDOR = NEW.ATENDENTE
     WHERE EMPRESA = OLD.EMPRESA
       AND CAIXA = 'OS'
       AND DOCUMENTO = 'OS'
       AND CLIENTE = OLD.CLIENTE
       AND NUMERO = OLD.NUMERO
       AND SERIE = '1';
  END
END)");
}

QString it_ordem_servico_02() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_IT_ORDEM_SERVICO_02 FOR MOV_IT_ORDEM_SERVICO
ACTIVE AFTER INSERT POSITION 0
AS
  DECLARE VARIABLE VEMPENHAR_ORDEM_SERVICO TYPE OF COLUMN CAD_EMPRESA.EMPENHAR_ORDEM_SERVICO;
BEGIN
  IF (NEW.ITEM_CANCELADO = 'Não' AND NEW.PRODUTO > 0) THEN
  BEGIN
    SELECT EMPENHAR_ORDEM_SERVICO FROM CAD_EMPRESA WHERE CADASTRO = NEW.EMPRESA
      INTO :VEMPENHAR_ORDEM_SERVICO;
    IF (VEMPENHAR_ORDEM_SERVICO = '2') THEN
      )") + reserva("+", "NEW.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") +
           u(R"(
  END

  INSERT INTO MOV_IT_ORDEM_SERVICO_ESPELHO (EMPRESA, NUMERO, SEQ)
  VALUES (NEW.EMPRESA, NEW.NUMERO, NEW.SEQ);
END)");
}

// A saved item's reservation follows its product and quantity, and a reinstated item reserves
// again, while the order is open: otherwise the reserved stock drifts from the items (a later
// cancellation would release what was never reserved). Cancelling releases from the product
// that held the reservation.
QString it_ordem_servico_03() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_IT_ORDEM_SERVICO_03 FOR MOV_IT_ORDEM_SERVICO
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE VARIABLE VEMPENHAR_ORDEM_SERVICO TYPE OF COLUMN CAD_EMPRESA.EMPENHAR_ORDEM_SERVICO;
  DECLARE VARIABLE VSTATUS TYPE OF COLUMN MOV_ORDEM_SERVICO.STATUS;
BEGIN
  IF ((NEW.ITEM_CANCELADO = 'Sim' AND OLD.ITEM_CANCELADO IS DISTINCT FROM 'Sim') OR
      (NEW.ITEM_CANCELADO = 'Não' AND
       (OLD.ITEM_CANCELADO IS DISTINCT FROM 'Não' OR NEW.PRODUTO IS DISTINCT FROM OLD.PRODUTO OR
        NEW.QUANTIDADE IS DISTINCT FROM OLD.QUANTIDADE))) THEN
    SELECT EMPENHAR_ORDEM_SERVICO FROM CAD_EMPRESA WHERE CADASTRO = NEW.EMPRESA
      INTO :VEMPENHAR_ORDEM_SERVICO;
  IF (VEMPENHAR_ORDEM_SERVICO = '2') THEN
  BEGIN
    IF (NEW.ITEM_CANCELADO = 'Sim' AND OLD.ITEM_CANCELADO IS DISTINCT FROM 'Sim') THEN
    BEGIN
      IF (OLD.PRODUTO > 0) THEN
        )") + reserva("-", "OLD.QUANTIDADE", "OLD.EMPRESA", "OLD.PRODUTO") +
           u(R"(
    END
    ELSE IF (NEW.ITEM_CANCELADO = 'Não' AND
             (OLD.ITEM_CANCELADO IS DISTINCT FROM 'Não' OR NEW.PRODUTO IS DISTINCT FROM OLD.PRODUTO OR
              NEW.QUANTIDADE IS DISTINCT FROM OLD.QUANTIDADE)) THEN
    BEGIN
      SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = NEW.EMPRESA AND NUMERO = NEW.NUMERO
        INTO :VSTATUS;
      IF (VSTATUS IN %1) THEN
      BEGIN
        IF (OLD.ITEM_CANCELADO = 'Não' AND OLD.PRODUTO > 0) THEN
          )")
               .arg(u(kStatusAberto)) +
           reserva("-", "OLD.QUANTIDADE", "OLD.EMPRESA", "OLD.PRODUTO") + u(R"(
        IF (NEW.PRODUTO > 0) THEN
          )") + reserva("+", "NEW.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") +
           u(R"(
      END
    END
  END
END)");
}

// --- pre-sales ----------------------------------------------------------------------------------

QString pre_venda_03() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_REGISTRO_PRE_VENDA_03 FOR MOV_REGISTRO_PRE_VENDA
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE VARIABLE VPRODUTO INTEGER;
  DECLARE VARIABLE VQUANTIDADE DOUBLE PRECISION;
BEGIN
  IF (NEW.STATUS = 'Faturado' AND OLD.STATUS = 'Pendente') THEN
    FOR SELECT I.PRODUTO, I.QUANTIDADE
          FROM MOV_IT_REGISTRO_PRE_VENDA I
          JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO
         WHERE I.EMPRESA = NEW.EMPRESA
           AND I.NUMERO = NEW.NUMERO
           AND I.ITEM_CANCELADO = 'Não'
           AND P.CONTROLA_ESTOQUE = '2'
         ORDER BY I.SEQ
          INTO :VPRODUTO, :VQUANTIDADE
    DO
      )") + reserva("-", ":VQUANTIDADE", "NEW.EMPRESA", ":VPRODUTO") +
           u(R"(
END)");
}

const char* const kStatusPreVenda = R"(
  DECLARE VARIABLE VSTATUS TYPE OF COLUMN MOV_REGISTRO_PRE_VENDA.STATUS;)";

QString status_pre_venda(const char* registro) {
    return u(R"(
  SELECT STATUS FROM MOV_REGISTRO_PRE_VENDA
   WHERE EMPRESA = %1.EMPRESA AND NUMERO = %1.NUMERO
    INTO :VSTATUS;)")
        .arg(QLatin1String(registro));
}

QString it_pre_venda_02() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_IT_REGISTRO_PRE_VENDA_02 FOR MOV_IT_REGISTRO_PRE_VENDA
ACTIVE AFTER INSERT POSITION 0
AS)") + u(kStatusPreVenda) +
           u(R"(
BEGIN
  IF (NEW.ITEM_CANCELADO = 'Não') THEN
  BEGIN)") +
           status_pre_venda("NEW") + u(R"(
    IF (VSTATUS = 'Pendente') THEN
      )") + reserva("+", "NEW.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") +
           u(R"(
  END
END)");
}

QString it_pre_venda_03() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_IT_REGISTRO_PRE_VENDA_03 FOR MOV_IT_REGISTRO_PRE_VENDA
ACTIVE AFTER UPDATE POSITION 0
AS)") + u(kStatusPreVenda) +
           u(R"(
BEGIN
  IF (NEW.PRODUTO <> OLD.PRODUTO OR NEW.QUANTIDADE <> OLD.QUANTIDADE OR
      NEW.ITEM_CANCELADO <> OLD.ITEM_CANCELADO) THEN
  BEGIN)") +
           status_pre_venda("NEW") + u(R"(
    IF (VSTATUS = 'Pendente') THEN
    BEGIN
      IF (NEW.PRODUTO <> OLD.PRODUTO) THEN
      BEGIN
        IF (OLD.ITEM_CANCELADO = 'Não') THEN
          )") +
           reserva("-", "OLD.QUANTIDADE", "OLD.EMPRESA", "OLD.PRODUTO") + u(R"(
        IF (NEW.ITEM_CANCELADO = 'Não') THEN
          )") +
           reserva("+", "NEW.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") + u(R"(
      END
      ELSE IF (NEW.ITEM_CANCELADO <> OLD.ITEM_CANCELADO) THEN
      BEGIN
        IF (OLD.ITEM_CANCELADO = 'Sim' AND NEW.ITEM_CANCELADO = 'Não') THEN
          )") +
           reserva("+", "NEW.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") + u(R"(
        ELSE IF (OLD.ITEM_CANCELADO = 'Não' AND NEW.ITEM_CANCELADO = 'Sim') THEN
          )") +
           reserva("-", "OLD.QUANTIDADE", "NEW.EMPRESA", "NEW.PRODUTO") + u(R"(
      END
      ELSE IF (NEW.ITEM_CANCELADO = 'Não') THEN
        )") +
           reserva("+", "(NEW.QUANTIDADE - OLD.QUANTIDADE)", "NEW.EMPRESA", "NEW.PRODUTO") + u(R"(
    END
  END
END)");
}

QString it_pre_venda_04() {
    return u(R"(CREATE OR ALTER TRIGGER MOV_IT_REGISTRO_PRE_VENDA_04 FOR MOV_IT_REGISTRO_PRE_VENDA
ACTIVE AFTER DELETE POSITION 0
AS)") + u(kStatusPreVenda) +
           u(R"(
BEGIN
  IF (OLD.ITEM_CANCELADO = 'Não') THEN
  BEGIN)") +
           status_pre_venda("OLD") + u(R"(
    IF (VSTATUS = 'Pendente') THEN
      )") + reserva("-", "OLD.QUANTIDADE", "OLD.EMPRESA", "OLD.PRODUTO") +
           u(R"(
  END
END)");
}

// The two lists differ in their filter and their order only; any other filter lists nothing.
const char* const kProPreVenda = R"(CREATE OR ALTER PROCEDURE PRO_MOV_REGISTRO_PRE_VENDA (
    E_FILTRO VARCHAR(20),
    E_EMPRESA INTEGER,
    E_STATUS VARCHAR(15),
    E_EMISSAO DATE)
RETURNS (
    EMPRESA INTEGER,
    NUMERO INTEGER,
    CLIENTE INTEGER,
    NOME_CLIENTE VARCHAR(80),
    NOME_CIDADE VARCHAR(55),
    EMISSAO DATE,
    VENDEDOR INTEGER,
    VALOR_DESCONTO DOUBLE PRECISION,
    VALOR_ACRESCIMO DOUBLE PRECISION,
    TOTAL_REGISTRO_PRE_VENDA DOUBLE PRECISION,
    STATUS VARCHAR(15),
    CAIXA_ECF VARCHAR(3),
    ANO_ECF INTEGER,
    NUMERO_ECF INTEGER,
    NUMERO_CUPOM_FISCAL INTEGER)
AS
BEGIN
  IF (E_FILTRO IN ('Gerenciar', 'Redução Z')) THEN
    FOR SELECT R.EMPRESA, R.NUMERO, R.CLIENTE, P.NOME, C.NOME || ' - ' || C.ESTADO, R.EMISSAO,
               R.VENDEDOR, R.VALOR_DESCONTO, R.VALOR_ACRESCIMO, R.TOTAL_REGISTRO_PRE_VENDA,
               R.STATUS, R.CAIXA_ECF, R.ANO_ECF, R.NUMERO_ECF, R.NUMERO_CUPOM_FISCAL
          FROM MOV_REGISTRO_PRE_VENDA R
          LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
          LEFT JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE
         WHERE R.EMPRESA = :E_EMPRESA
           AND ((:E_FILTRO = 'Gerenciar' AND R.STATUS = :E_STATUS) OR
                (:E_FILTRO = 'Redução Z' AND R.STATUS = 'Pendente' AND R.EMISSAO <= :E_EMISSAO))
         ORDER BY IIF(:E_FILTRO = 'Gerenciar', -R.NUMERO, R.NUMERO)
          INTO :EMPRESA, :NUMERO, :CLIENTE, :NOME_CLIENTE, :NOME_CIDADE, :EMISSAO,
               :VENDEDOR, :VALOR_DESCONTO, :VALOR_ACRESCIMO, :TOTAL_REGISTRO_PRE_VENDA,
               :STATUS, :CAIXA_ECF, :ANO_ECF, :NUMERO_ECF, :NUMERO_CUPOM_FISCAL
    DO
      SUSPEND;
END)";

}  // namespace

std::vector<Objeto> objetos_ordem_servico_pre_venda() {
    return {
        {QStringLiteral("MOV_IT_ORDEM_SERVICO_02"), true, 36, it_ordem_servico_02()},
        {QStringLiteral("MOV_IT_ORDEM_SERVICO_03"), true, 37, it_ordem_servico_03()},
        {QStringLiteral("MOV_IT_REGISTRO_PRE_VENDA_02"), true, 38, it_pre_venda_02()},
        {QStringLiteral("MOV_IT_REGISTRO_PRE_VENDA_03"), true, 39, it_pre_venda_03()},
        {QStringLiteral("MOV_IT_REGISTRO_PRE_VENDA_04"), true, 40, it_pre_venda_04()},
        {QStringLiteral("MOV_ORDEM_SERVICO_01"), true, 46, ordem_servico_01()},
        {QStringLiteral("MOV_ORDEM_SERVICO_02"), true, 47, ordem_servico_02()},
        {QStringLiteral("MOV_REGISTRO_PRE_VENDA_03"), true, 50, pre_venda_03()},
        {QStringLiteral("PRO_MOV_REGISTRO_PRE_VENDA"), false, 22, u(kProPreVenda)},
    };
}

}  // namespace zx::logica
