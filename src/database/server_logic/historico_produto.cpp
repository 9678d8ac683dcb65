/*
 * Installs two selectable procedures, for a product's monthly sales and its sale-price changes,
 * and the trigger that writes the rows the second one reads. The three texts form a catalogue
 * built on first use, and each cria_ function installs one of them by name. The registered step
 * installs all three in turn and, where the needed column exists, the goods-receipt listing too.
 */
#include "database/server_logic/historico_produto.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/server_logic/textos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// One row per year and month of the product's sales, as the sales triggers keep them.
const char* const kVendaMensal = R"(CREATE OR ALTER PROCEDURE PRO_HIST_VENDA_MENSAL_PRODUTO (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_PRODUTO INTEGER)
RETURNS (
  EMPRESA INTEGER,
  ANO INTEGER,
  MES INTEGER,
  QUANTIDADE DOUBLE PRECISION,
  TOTAL DOUBLE PRECISION)
AS
BEGIN
  IF (E_EVENTO = 'Produto') THEN
    FOR SELECT V.EMPRESA, V.ANO, V.MES, SUM(COALESCE(V.QUANTIDADE, 0)), SUM(COALESCE(V.TOTAL, 0))
          FROM MOV_VENDA_MENSAL_PRODUTO V
         WHERE V.EMPRESA = :E_EMPRESA
           AND V.PRODUTO = :E_PRODUTO
         GROUP BY 1, 2, 3
         ORDER BY 1, 2, 3
          INTO :EMPRESA, :ANO, :MES, :QUANTIDADE, :TOTAL
    DO
      SUSPEND;
END)";

// Rows come back only when E_EVENTO is exactly 'Select'; any other value, or null, gives an empty
// result and no error. SEQ gives the order in which the trigger numbered the changes, so it also
// holds for several changes of one day.
const char* const kAlteracaoPreco = R"(CREATE OR ALTER PROCEDURE PRO_HIST_ALTERACAO_PRECO_VENDA (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_PRODUTO INTEGER)
RETURNS (
  EMPRESA INTEGER,
  PRODUTO INTEGER,
  SEQ INTEGER,
  DATA DATE,
  HORA TIME,
  PRECO_VENDA_ANTERIOR DOUBLE PRECISION,
  PRECO_VENDA_ATUAL DOUBLE PRECISION)
AS
BEGIN
  IF (E_EVENTO = 'Select') THEN
    FOR SELECT A.EMPRESA, A.PRODUTO, A.SEQ, A.DATA, A.HORA, A.PRECO_VENDA_ANTERIOR,
               A.PRECO_VENDA_ATUAL
          FROM CAD_IT_PRODUTO_ALTERACAO_PRECO A
         WHERE A.EMPRESA = :E_EMPRESA
           AND A.PRODUTO = :E_PRODUTO
         ORDER BY A.SEQ
          INTO :EMPRESA, :PRODUTO, :SEQ, :DATA, :HORA, :PRECO_VENDA_ANTERIOR, :PRECO_VENDA_ATUAL
    DO
      SUSPEND;
END)";

// Whatever writes the price (the product window, the bulk changes, an import), the change is
// recorded once, numbered within the product; a new product's first price counts as a change
// from 0.
const char* const kTriggerAlteracaoPreco = R"(CREATE OR ALTER TRIGGER CAD_PRODUTO_06 FOR CAD_PRODUTO
ACTIVE AFTER INSERT OR UPDATE POSITION 6
AS
  DECLARE VARIABLE VANTERIOR DOUBLE PRECISION;
  DECLARE VARIABLE VSEQ INTEGER;
BEGIN
  VANTERIOR = IIF(INSERTING, 0, COALESCE(OLD.PRECO_VENDA, 0));
  IF (COALESCE(NEW.PRECO_VENDA, 0) <> VANTERIOR) THEN
  BEGIN
    SELECT COALESCE(MAX(SEQ), 0) + 1
      FROM CAD_IT_PRODUTO_ALTERACAO_PRECO
     WHERE EMPRESA = NEW.EMPRESA
       AND PRODUTO = NEW.CADASTRO
      INTO :VSEQ;
    INSERT INTO CAD_IT_PRODUTO_ALTERACAO_PRECO (EMPRESA, PRODUTO, SEQ, DATA, HORA,
                                                PRECO_VENDA_ANTERIOR, PRECO_VENDA_ATUAL)
    VALUES (NEW.EMPRESA, NEW.CADASTRO, :VSEQ, CURRENT_DATE, CURRENT_TIME,
            :VANTERIOR, COALESCE(NEW.PRECO_VENDA, 0));
  END
END)";

// The qualified call matters: logica::objetos_historico_produto supplies the entries, while the zx
// function of the same name lists this catalogue's names.
const logica::Catalogo& catalogo_historico_produto() {
    static const logica::Catalogo c{logica::objetos_historico_produto()};
    return c;
}

}  // namespace

// Position 0 means Catalogo::registra would pass these over; they are installed by
// instala_historico_produto. The flag after the name is true for a trigger, false for a procedure.
std::vector<logica::Objeto> logica::objetos_historico_produto() {
    return {
        {QStringLiteral("PRO_HIST_VENDA_MENSAL_PRODUTO"), false, 0, u(kVendaMensal)},
        {QStringLiteral("PRO_HIST_ALTERACAO_PRECO_VENDA"), false, 0, u(kAlteracaoPreco)},
        {QStringLiteral("CAD_PRODUTO_06"), true, 0, u(kTriggerAlteracaoPreco)},
    };
}

// This procedure answers to the event 'Produto', not 'Select' as the price one does. Null
// quantities and totals count as 0, and a month held in several rows comes out as one sum.
bool cria_procedure_pro_hist_venda_mensal_produto(MotorAtualizacao& m) {
    return catalogo_historico_produto().instala(m, "PRO_HIST_VENDA_MENSAL_PRODUTO");
}
bool cria_procedure_pro_hist_alteracao_preco_venda(MotorAtualizacao& m) {
    return catalogo_historico_produto().instala(m, "PRO_HIST_ALTERACAO_PRECO_VENDA");
}
// The trigger compares prices with null taken as 0. A product inserted at 10 gets SEQ 1, from 0 to
// 10; an update to 12 adds SEQ 2, from 10 to 12. An insert at 0 or null, or an update that leaves
// the price alone, records nothing.
bool cria_trigger_cad_produto_06(MotorAtualizacao& m) {
    return catalogo_historico_produto().instala(m, "CAD_PRODUTO_06");
}

void instala_historico_produto(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    // Each result is dropped, so one object that returns false does not keep the next from being
    // tried.
    cria_procedure_pro_hist_venda_mensal_produto(m);
    cria_procedure_pro_hist_alteracao_preco_venda(m);
    cria_trigger_cad_produto_06(m);
    // Without this column the goods-receipt listing is left as it stands. That procedure is no
    // entry of this catalogue, so objetos_historico_produto does not name it.
    if (m.verifica_campo_existe(QStringLiteral("MOV_IT_RECEBIMENTO_MERCAD_NOTA"),
                                QStringLiteral("NUMERO_LANCAMENTO_COMPRA"))) {
        cria_procedure_pro_hist_recebimento_mercadoria(m);
    }
}

void registra_historico_produto(RegistroAtualizacao& registro) {
    registro.registra_passo({2019, 9, 40, QStringLiteral("instala_historico_produto"), instala_historico_produto});
}

QStringList objetos_historico_produto() {
    return catalogo_historico_produto().nomes();
}

}  // namespace zx
