// Manual stock movements, the product's own rounding trigger and the purchase-invoice items
// that move stock, cost price and average cost.

#include "database/server_logic/textos.h"

namespace zx::logica {
namespace {

// --- manual stock movements -------------------------------------------------------------------

const char* const kVariaveisMovimentacao = R"(AS
  DECLARE VARIABLE VCONTROLA_ESTOQUE TYPE OF COLUMN CAD_PRODUTO.CONTROLA_ESTOQUE;
  DECLARE VARIABLE VBAIXA_ESTOQUE_COMPOSICAO TYPE OF COLUMN CAD_PRODUTO.BAIXA_ESTOQUE_COMPOSICAO;
  DECLARE VARIABLE VTIPO_CODIGO_BARRAS TYPE OF COLUMN CAD_EMPRESA.TIPO_CODIGO_BARRAS;
  DECLARE VARIABLE VTIPO_MOVIMENTACAO_ESTOQUE TYPE OF COLUMN CAD_MOVIMENTACAO_ESTOQUE.TIPO_MOVIMENTACAO_ESTOQUE;
  DECLARE VARIABLE VPRODUTO_COMPOSICAO INTEGER;
  DECLARE VARIABLE VPERCENTUAL_COMPOSICAO TYPE OF COLUMN CAD_IT_PRODUTO_COMPOSICAO.PERCENTUAL;
  DECLARE VARIABLE VQUANTIDADE TYPE OF COLUMN MOV_IT_MOVIMENTACAO_ESTOQUE.QUANTIDADE;
BEGIN)";

// Posts the quantity `q` of row image `r` (NEW or OLD): components, bar-code grade, product.
// Every read starts empty, so a missing row never lends the values of another one.
QString posta_movimentacao(const QString& r, const QString& q) {
    // The reason decides the sign: 'Saída' turns the quantity round, and another or missing type
    // leaves it as given. Taking back an exit of 5 passes -5, which becomes +5 and returns the
    // goods. The components and the product are tested separately, so a product that has both
    // switches moves its components and itself as well. In a company that uses 'Grade' the
    // bar-code row moves together with the product's total; a NULL bar code matches no row there,
    // and only the total changes.
    QString t = u(R"(
  VCONTROLA_ESTOQUE = NULL;
  VBAIXA_ESTOQUE_COMPOSICAO = NULL;
  VTIPO_MOVIMENTACAO_ESTOQUE = NULL;
  VTIPO_CODIGO_BARRAS = NULL;
  SELECT CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO
    FROM CAD_PRODUTO
   WHERE EMPRESA = R.EMPRESA
     AND CADASTRO = R.PRODUTO
    INTO :VCONTROLA_ESTOQUE, :VBAIXA_ESTOQUE_COMPOSICAO;
  SELECT TIPO_MOVIMENTACAO_ESTOQUE
    FROM CAD_MOVIMENTACAO_ESTOQUE
   WHERE EMPRESA = R.EMPRESA
     AND CADASTRO = R.MOTIVO_MOVIMENTACAO_ESTOQUE
    INTO :VTIPO_MOVIMENTACAO_ESTOQUE;
  VQUANTIDADE = QTDE;
  IF (VTIPO_MOVIMENTACAO_ESTOQUE = 'Saída') THEN
    VQUANTIDADE = -VQUANTIDADE;
  IF (VBAIXA_ESTOQUE_COMPOSICAO = '2') THEN
    FOR SELECT I.PRODUTO_COMPOSICAO, I.PERCENTUAL
          FROM CAD_IT_PRODUTO_COMPOSICAO I
          JOIN CAD_PRODUTO C ON C.EMPRESA = I.EMPRESA AND C.CADASTRO = I.PRODUTO_COMPOSICAO
         WHERE I.EMPRESA = R.EMPRESA
           AND I.PRODUTO = R.PRODUTO
           AND C.CONTROLA_ESTOQUE = '2'
          INTO :VPRODUTO_COMPOSICAO, :VPERCENTUAL_COMPOSICAO
    DO
      UPDATE CAD_PRODUTO
         SET ESTOQUE = COALESCE(ESTOQUE, 0) + :VQUANTIDADE * :VPERCENTUAL_COMPOSICAO,
             HASH
       WHERE EMPRESA = R.EMPRESA
         AND CADASTRO = :VPRODUTO_COMPOSICAO;
  IF (VCONTROLA_ESTOQUE = '2') THEN
  BEGIN
    SELECT TIPO_CODIGO_BARRAS
      FROM CAD_EMPRESA
     WHERE CADASTRO = R.EMPRESA
      INTO :VTIPO_CODIGO_BARRAS;
    IF (VTIPO_CODIGO_BARRAS = 'Grade') THEN
      UPDATE CAD_IT_PRODUTO_CODIGO_BARRA
         SET ESTOQUE = COALESCE(ESTOQUE, 0) + :VQUANTIDADE
       WHERE EMPRESA = R.EMPRESA
         AND PRODUTO = R.PRODUTO
         AND CODIGO_BARRA = R.CODIGO_BARRA;
    UPDATE CAD_PRODUTO
       SET ESTOQUE = COALESCE(ESTOQUE, 0) + :VQUANTIDADE,
           HASH
     WHERE EMPRESA = R.EMPRESA
       AND CADASTRO = R.PRODUTO;
  END)");
    t.replace(QStringLiteral("R."), r + QLatin1Char('.'));
    // The quantity may be a whole expression, such as the difference of two COALESCE calls. This
    // is fine because the template assigns it to VQUANTIDADE before any sign change or
    // multiplication.
    t.replace(QStringLiteral("QTDE"), q);
    // The inserted text itself begins with HASH, so this replacement must run just once on a
    // template.
    t.replace(QStringLiteral("HASH"), QString::fromLatin1(kHashProduto));
    return t;
}

QString trigger_movimentacao(const char* nome, const char* evento, const QString& corpo) {
    // kVariaveisMovimentacao already brings AS, the declarations and BEGIN, so the body supplies
    // only statements and END is added here. The body is joined on after the arg calls and its
    // percent signs stay untouched.
    return QStringLiteral(
               "CREATE OR ALTER TRIGGER %1 FOR MOV_IT_MOVIMENTACAO_ESTOQUE\n"
               "ACTIVE AFTER %2 POSITION 0\n")
               .arg(QLatin1String(nome), QLatin1String(evento)) +
           u(kVariaveisMovimentacao) + corpo + QStringLiteral("\nEND");
}

// --- purchase-invoice items -------------------------------------------------------------------

const char* const kVariaveisCompra = R"(AS
  DECLARE VARIABLE VESTOQUE TYPE OF COLUMN CAD_PRODUTO.ESTOQUE;
  DECLARE VARIABLE VPRECO_CUSTO TYPE OF COLUMN CAD_PRODUTO.PRECO_CUSTO;
  DECLARE VARIABLE VCUSTO_MEDIO TYPE OF COLUMN CAD_PRODUTO.CUSTO_MEDIO;
  DECLARE VARIABLE VPRECO_VENDA TYPE OF COLUMN CAD_PRODUTO.PRECO_VENDA;
  DECLARE VARIABLE VCONTROLA_ESTOQUE TYPE OF COLUMN CAD_PRODUTO.CONTROLA_ESTOQUE;
  DECLARE VARIABLE VENTRADA_ESTOQUE_COMPOSICAO TYPE OF COLUMN CAD_PRODUTO.ENTRADA_ESTOQUE_COMPOSICAO;
  DECLARE VARIABLE VNUMERO_NOTA_FISCAL_COMPRA TYPE OF COLUMN CAD_PRODUTO.NUMERO_NOTA_FISCAL_COMPRA;
  DECLARE VARIABLE VTIPO_CONTROLE_ESTOQUE TYPE OF COLUMN CAD_NATUREZA_OPERACAO.TIPO_CONTROLE_ESTOQUE;
  DECLARE VARIABLE VGERA_FATURAMENTO_OPERACIONAL TYPE OF COLUMN CAD_NATUREZA_OPERACAO.GERA_FATURAMENTO_OPERACIONAL;
  DECLARE VARIABLE VMOVIMENTA_ESTOQUE TYPE OF COLUMN CAD_NATUREZA_OPERACAO.MOVIMENTA_ESTOQUE;
  DECLARE VARIABLE VTIPO_CODIGO_BARRAS TYPE OF COLUMN CAD_EMPRESA.TIPO_CODIGO_BARRAS;
  DECLARE VARIABLE VATT_PRECO_CUSTO TYPE OF COLUMN CAD_EMPRESA.ATT_PRECO_CUSTO_PROD_IMP_XML;
  DECLARE VARIABLE VPRODUTO_COMPOSICAO INTEGER;
  DECLARE VARIABLE VPERCENTUAL_COMPOSICAO TYPE OF COLUMN CAD_IT_PRODUTO_COMPOSICAO.PERCENTUAL;
  DECLARE VARIABLE VCUSTO_ITEM DOUBLE PRECISION;
  DECLARE VARIABLE VCUSTO_MEDIO_NOVO DOUBLE PRECISION;
  DECLARE VARIABLE VQUANTIDADE_TOTAL DOUBLE PRECISION;
  DECLARE VARIABLE VDIFERENCA DOUBLE PRECISION;
BEGIN)";

// Product, nature and company settings of item image `r`.
QString le_compra(const QString& r) {
    // The variables are emptied because a SELECT INTO without a row keeps the old values, and the
    // update trigger calls this for OLD and then for NEW. The stock, cost and average read here
    // are those from before this item moves anything, and custo_entrada and desfaz_lancamento
    // count on that. The invoice number held by the product is not read here: callers that need it
    // fetch it themselves and compare it with the item's.
    QString t = u(R"(
    VESTOQUE = NULL;
    VPRECO_CUSTO = NULL;
    VCUSTO_MEDIO = NULL;
    VPRECO_VENDA = NULL;
    VCONTROLA_ESTOQUE = NULL;
    VENTRADA_ESTOQUE_COMPOSICAO = NULL;
    VTIPO_CONTROLE_ESTOQUE = NULL;
    VGERA_FATURAMENTO_OPERACIONAL = NULL;
    VMOVIMENTA_ESTOQUE = NULL;
    VTIPO_CODIGO_BARRAS = NULL;
    VATT_PRECO_CUSTO = NULL;
    SELECT ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, CONTROLA_ESTOQUE, ENTRADA_ESTOQUE_COMPOSICAO
      FROM CAD_PRODUTO
     WHERE EMPRESA = R.EMPRESA
       AND CADASTRO = R.PRODUTO
      INTO :VESTOQUE, :VPRECO_CUSTO, :VCUSTO_MEDIO, :VPRECO_VENDA, :VCONTROLA_ESTOQUE,
           :VENTRADA_ESTOQUE_COMPOSICAO;
    SELECT TIPO_CONTROLE_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE
      FROM CAD_NATUREZA_OPERACAO
     WHERE EMPRESA = R.EMPRESA
       AND CADASTRO = R.NATUREZA_OPERACAO
      INTO :VTIPO_CONTROLE_ESTOQUE, :VGERA_FATURAMENTO_OPERACIONAL, :VMOVIMENTA_ESTOQUE;
    SELECT TIPO_CODIGO_BARRAS, ATT_PRECO_CUSTO_PROD_IMP_XML
      FROM CAD_EMPRESA
     WHERE CADASTRO = R.EMPRESA
      INTO :VTIPO_CODIGO_BARRAS, :VATT_PRECO_CUSTO;)");
    t.replace(QStringLiteral("R."), r + QLatin1Char('.'));
    return t;
}

// Moves the signed quantity `q` of item image `r`: into the components for a product stocked
// through its composition, else into its grade row and itself.
QString movimenta_compra(const QString& r, const QString& q) {
    // Needs le_compra for the same row image first, as the switches come from its variables.
    // Unlike the manual movements, this is one path or the other: a product stocked through its
    // composition never changes its own stock here. Ten units with a component at 25 percent move
    // 10 * 25 / 100 = 2.5 of that component. Components that don't control stock are left out, and
    // a product with neither switch moves nothing.
    QString t = u(R"(
    IF (VENTRADA_ESTOQUE_COMPOSICAO = '2') THEN
    BEGIN
      FOR SELECT I.PRODUTO_COMPOSICAO, I.PERCENTUAL
            FROM CAD_IT_PRODUTO_COMPOSICAO I
            JOIN CAD_PRODUTO C ON C.EMPRESA = I.EMPRESA AND C.CADASTRO = I.PRODUTO_COMPOSICAO
           WHERE I.EMPRESA = R.EMPRESA
             AND I.PRODUTO = R.PRODUTO
             AND C.CONTROLA_ESTOQUE = '2'
            INTO :VPRODUTO_COMPOSICAO, :VPERCENTUAL_COMPOSICAO
      DO
        UPDATE CAD_PRODUTO
           SET ESTOQUE = COALESCE(ESTOQUE, 0) + (QTDE) * :VPERCENTUAL_COMPOSICAO / 100
         WHERE EMPRESA = R.EMPRESA
           AND CADASTRO = :VPRODUTO_COMPOSICAO;
    END
    ELSE IF (VCONTROLA_ESTOQUE = '2') THEN
    BEGIN
      IF (VTIPO_CODIGO_BARRAS = 'Grade') THEN
        UPDATE CAD_IT_PRODUTO_CODIGO_BARRA
           SET ESTOQUE = COALESCE(ESTOQUE, 0) + (QTDE)
         WHERE EMPRESA = R.EMPRESA
           AND PRODUTO = R.PRODUTO
           AND CODIGO_BARRA = R.CODIGO_BARRA;
      UPDATE CAD_PRODUTO
         SET ESTOQUE = COALESCE(ESTOQUE, 0) + (QTDE)
       WHERE EMPRESA = R.EMPRESA
         AND CADASTRO = R.PRODUTO;
    END)");
    t.replace(QStringLiteral("R."), r + QLatin1Char('.'));
    // The template keeps the quantity in brackets, so a signed value such as -OLD.QUANTIDADE is
    // one operand in the sum and in the product with the percentage. A variable has to be passed
    // with its colon, because it lands inside an UPDATE.
    t.replace(QStringLiteral("QTDE"), q);
    return t;
}

// Unit cost of item image `r` and the entry average against the stock read before it moved.
QString custo_entrada(const QString& r) {
    // With a discount the unit cost is total over quantity, otherwise the unit price; the
    // apportioned amounts are then added or taken off per unit. A total of 90 for 10 units plus
    // 0.50 of freight costs 9.50. With 20 units in stock at 8, the average becomes (20 * 8 + 9.50
    // * 10) / 30 = 8.50. VESTOQUE must still be the stock before the entry, or these units would
    // count twice. If the stock, the average or the quantity is not above zero, or is NULL, the
    // item's own cost becomes the average.
    QString t = u(R"(
      VCUSTO_ITEM = IIF(COALESCE(R.VALOR_DESCONTO, 0) > 0 AND COALESCE(R.TOTAL, 0) > 0 AND
                        COALESCE(R.QUANTIDADE, 0) > 0, R.TOTAL / R.QUANTIDADE, COALESCE(R.VALOR, 0))
                    + COALESCE(R.VALOR_FRETE_RATEADO, 0) + COALESCE(R.VALOR_CONHEC_FRETE_RATEADO, 0)
                    + COALESCE(R.VALOR_DESPESA_RATEADO, 0) + COALESCE(R.VALOR_IPI_RATEADO, 0)
                    + COALESCE(R.VALOR_SUBSTITUICAO_RATEADO, 0)
                    - COALESCE(R.VALOR_DESCONTO_PRODUTO_RATEADO, 0)
                    - COALESCE(R.VALOR_DESCONTO_NOTA_RATEADO, 0);
      IF (VCONTROLA_ESTOQUE = '2' AND VESTOQUE > 0 AND VCUSTO_MEDIO > 0 AND R.QUANTIDADE > 0) THEN
        VCUSTO_MEDIO_NOVO = (VESTOQUE * VCUSTO_MEDIO + VCUSTO_ITEM * R.QUANTIDADE) / (VESTOQUE + R.QUANTIDADE);
      ELSE
        VCUSTO_MEDIO_NOVO = VCUSTO_ITEM;)");
    t.replace(QStringLiteral("R."), r + QLatin1Char('.'));
    return t;
}

// Launching an item (insert, or an update into "Lançada"): stock, then costs. `lucro` also
// writes the profit margin, which only the insert does.
QString aplica_lancamento(bool lucro) {
    // le_compra comes first so that the cost step still sees the stock as it was, although
    // movimenta_compra has already changed the table. The nature must be an 'Entrada' for anything
    // to happen. Its other two switches are independent: one lets the stock move, the other lets
    // the costs follow.
    QString t = le_compra(QStringLiteral("NEW")) + u(R"(
    IF (VTIPO_CONTROLE_ESTOQUE = 'Entrada') THEN
    BEGIN
      IF (VMOVIMENTA_ESTOQUE = '2') THEN
      BEGIN)") + movimenta_compra(QStringLiteral("NEW"), QStringLiteral("NEW.QUANTIDADE")) +
                u(R"(
      END
      IF (VGERA_FATURAMENTO_OPERACIONAL = '2') THEN
      BEGIN)") + custo_entrada(QStringLiteral("NEW"));
    // The inserted piece ends in ELSE and joins onto the IF that follows it, so nothing may be put
    // between the two. A sale price of 15 with a cost of 10 stores a margin of 50. Testing the
    // cost against zero also prevents a division by zero.
    if (lucro) {
        // Without a cost the margin has no value: it keeps the stored one.
        t += u(R"(
        IF (VATT_PRECO_CUSTO = '2' AND VPRECO_VENDA > 0 AND VCUSTO_ITEM <> 0) THEN
          UPDATE CAD_PRODUTO
             SET NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO,
                 PRECO_CUSTO = :VCUSTO_ITEM,
                 CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO,
                 PERCENTUAL_LUCRO = ((:VPRECO_VENDA - :VCUSTO_ITEM) / :VCUSTO_ITEM) * 100
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
        ELSE)");
    }
    // The closing block tests the cost read before the launch, but its UPDATE tests the stored
    // cost again, so a cost just written above is not written twice. It therefore takes effect
    // where the cost switch or the operational flag kept the price out. An average that is already
    // filled stays. The invoice number is stored as well, which lets desfaz_lancamento recognise
    // this invoice later. The cost is worked out again because the first calculation sits in a
    // branch that may not have run.
    t += u(R"(
        IF (VATT_PRECO_CUSTO = '2') THEN
          UPDATE CAD_PRODUTO
             SET NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO,
                 PRECO_CUSTO = :VCUSTO_ITEM,
                 CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
        ELSE
          UPDATE CAD_PRODUTO
             SET NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO,
                 CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
      END
      -- A product without a cost takes the cost of the goods it came in with, whatever the
      -- nature's operational flag and the cost switch: a stored purchase never leaves it at 0.
      IF (COALESCE(VPRECO_CUSTO, 0) = 0) THEN
      BEGIN)") + custo_entrada(QStringLiteral("NEW")) + u(R"(
        IF (VCUSTO_ITEM > 0) THEN
          UPDATE CAD_PRODUTO
             SET PRECO_CUSTO = :VCUSTO_ITEM,
                 CUSTO_MEDIO = IIF(COALESCE(CUSTO_MEDIO, 0) = 0, :VCUSTO_ITEM, CUSTO_MEDIO),
                 NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO
             AND COALESCE(PRECO_CUSTO, 0) = 0;
      END
    END)");
    return t;
}

// The item's cost state before it: its snapshot.
const char* const kRestauraSnapshot = R"(
        IF (VATT_PRECO_CUSTO = '2') THEN
          UPDATE CAD_PRODUTO
             SET PRECO_CUSTO = OLD.PRECO_CUSTO_ANTERIOR,
                 CUSTO_MEDIO = OLD.CUSTO_MEDIO_ANTERIOR,
                 NUMERO_NOTA_FISCAL_COMPRA = OLD.NUMERO_NOTA_COMPRA_ANTERIOR
           WHERE EMPRESA = OLD.EMPRESA
             AND CADASTRO = OLD.PRODUTO;
        ELSE
          UPDATE CAD_PRODUTO
             SET CUSTO_MEDIO = OLD.CUSTO_MEDIO_ANTERIOR,
                 NUMERO_NOTA_FISCAL_COMPRA = OLD.NUMERO_NOTA_COMPRA_ANTERIOR,
                 PRECO_CUSTO = IIF(COALESCE(OLD.PRECO_CUSTO_ANTERIOR, 0) = 0, OLD.PRECO_CUSTO_ANTERIOR, PRECO_CUSTO)
           WHERE EMPRESA = OLD.EMPRESA
             AND CADASTRO = OLD.PRODUTO;)";

// Other launched or pending items of OLD's product on this invoice, this row left out.
const char* const kOutrosItens = R"(MOV_IT_NOTA_FISCAL_COMPRA O
             WHERE O.EMPRESA = OLD.EMPRESA
               AND O.NUMERO = OLD.NUMERO
               AND O.PRODUTO = OLD.PRODUTO
               AND O.SEQ <> OLD.SEQ)";

// Takes a launched item out (delete, or an update out of "Lançada"): stock, then costs when
// this invoice set the product's costs last. The stock leaves by the rule it entered by.
QString desfaz_lancamento() {
    // Costs are touched only if the product still carries this invoice's number; after a later
    // purchase they stay, and a NULL number also leaves them. If no other item of the product is
    // on the invoice, the *_ANTERIOR values are put back. Otherwise the average is rebuilt: 20
    // units at 8 before, another item of 5 at cost 10 and 35 in stock with this row's 10 give (160
    // + 50) / 25 = 8.40. VESTOQUE is the stock before the removal, so the quantity is subtracted
    // in the divisor, and the test against it avoids dividing by zero.
    return le_compra(QStringLiteral("OLD")) + u(R"(
    IF (VTIPO_CONTROLE_ESTOQUE = 'Entrada' AND VMOVIMENTA_ESTOQUE = '2') THEN
    BEGIN)") +
           movimenta_compra(QStringLiteral("OLD"), QStringLiteral("-OLD.QUANTIDADE")) + u(R"(
    END
    VNUMERO_NOTA_FISCAL_COMPRA = NULL;
    SELECT NUMERO_NOTA_FISCAL_COMPRA
      FROM CAD_PRODUTO
     WHERE EMPRESA = OLD.EMPRESA
       AND CADASTRO = OLD.PRODUTO
      INTO :VNUMERO_NOTA_FISCAL_COMPRA;
    IF (VNUMERO_NOTA_FISCAL_COMPRA = OLD.NUMERO) THEN
    BEGIN
      IF (EXISTS(SELECT 1 FROM )") +
           u(kOutrosItens) + u(R"()) THEN
      BEGIN
        VCUSTO_MEDIO_NOVO = VPRECO_CUSTO;
        IF (VCONTROLA_ESTOQUE = '2' AND OLD.ESTOQUE_ANTERIOR > 0 AND VESTOQUE > 0 AND
            VESTOQUE <> OLD.QUANTIDADE) THEN
        BEGIN
          SELECT SUM(O.QUANTIDADE) FROM )") +
           u(kOutrosItens) + u(R"(
            INTO :VQUANTIDADE_TOTAL;
          VCUSTO_MEDIO_NOVO = (OLD.ESTOQUE_ANTERIOR * OLD.CUSTO_MEDIO_ANTERIOR +
                               COALESCE(VQUANTIDADE_TOTAL, 0) * VPRECO_CUSTO) / (VESTOQUE - OLD.QUANTIDADE);
        END
        UPDATE CAD_PRODUTO
           SET CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
         WHERE EMPRESA = OLD.EMPRESA
           AND CADASTRO = OLD.PRODUTO;
      END
      ELSE
      BEGIN)") +
           u(kRestauraSnapshot) + u(R"(
      END
    END)");
}

QString trigger_compra(const char* nome, const char* evento, const QString& corpo) {
    // These triggers fire after the row is written, so the sums over MOV_IT_NOTA_FISCAL_COMPRA see
    // an updated row with its new quantity and no longer see a deleted one. AS and BEGIN come with
    // kVariaveisCompra; the body brings its own conditions.
    return QStringLiteral(
               "CREATE OR ALTER TRIGGER %1 FOR MOV_IT_NOTA_FISCAL_COMPRA\n"
               "ACTIVE AFTER %2 POSITION 0\n")
               .arg(QLatin1String(nome), QLatin1String(evento)) +
           u(kVariaveisCompra) + corpo + QStringLiteral("\nEND");
}

QString compra_02() {
    // An item stored with another status has no effect on stock or costs until compra_04 sees it
    // become "Lançada". A NULL or zero product fails the test too, so lines without a registered
    // product are skipped.
    return trigger_compra("MOV_IT_NOTA_FISCAL_COMPRA_02", "INSERT", u(R"(
  IF (NEW.STATUS = 'Lançada' AND NEW.PRODUTO > 0) THEN
  BEGIN)") + aplica_lancamento(true) + u(R"(
  END)"));
}

// The four branches exclude each other and their order matters: leaving "Lançada", reaching it, a
// launched item that changes product or nature, and a launched item that keeps both. The third
// takes the old posting out before it reads NEW. When only the nature changed, both images are the
// same product, and this second le_compra must see the stock without the old quantity. Costs are
// then written only if this invoice's number is not below the one the product carries, so an edit
// to an older purchase does not replace newer costs.
QString compra_04() {
    // In the last branch the stock moves by the difference alone. A changed grade bar code takes
    // the full old quantity from one row and puts the full new one in the other, while the
    // product's total still gets the difference. VESTOQUE is raised along with the table because
    // the average divides by it: with 20 units at 8 before, 10 changed to 15 and a cost of 15, it
    // goes from 30 to 35 and gives (160 + 225) / 35 = 11. Only the unit cost of custo_entrada is
    // kept there; its average would count the item's quantity a second time.
    return trigger_compra("MOV_IT_NOTA_FISCAL_COMPRA_04", "UPDATE",
                          // An item that was not launched had no effect yet: reaching "Lançada"
                          // launches it. Leaving "Lançada" takes it out, as a delete would, so that
                          // launching it again or deleting it later cannot count it twice.
                          u(R"(
  IF (NEW.STATUS IS DISTINCT FROM 'Lançada') THEN
  BEGIN
    IF (OLD.STATUS = 'Lançada' AND OLD.PRODUTO > 0) THEN
    BEGIN)") + desfaz_lancamento() +
                              u(R"(
    END
  END
  ELSE IF (OLD.STATUS IS DISTINCT FROM 'Lançada') THEN
  BEGIN
    IF (NEW.PRODUTO > 0) THEN
    BEGIN)") + aplica_lancamento(false) +
                              u(R"(
    END
  END
  ELSE IF (NEW.PRODUTO IS DISTINCT FROM OLD.PRODUTO OR
           NEW.NATUREZA_OPERACAO IS DISTINCT FROM OLD.NATUREZA_OPERACAO) THEN
  BEGIN
    IF (OLD.PRODUTO > 0) THEN
    BEGIN)") + le_compra(QStringLiteral("OLD")) +
                              u(R"(
      IF (VTIPO_CONTROLE_ESTOQUE = 'Entrada' AND VMOVIMENTA_ESTOQUE = '2') THEN
      BEGIN)") + movimenta_compra(QStringLiteral("OLD"), QStringLiteral("-OLD.QUANTIDADE")) +
                              u(R"(
      END
      IF (VGERA_FATURAMENTO_OPERACIONAL = '2') THEN
      BEGIN
        VNUMERO_NOTA_FISCAL_COMPRA = NULL;
        SELECT NUMERO_NOTA_FISCAL_COMPRA
          FROM CAD_PRODUTO
         WHERE EMPRESA = OLD.EMPRESA
           AND CADASTRO = OLD.PRODUTO
          INTO :VNUMERO_NOTA_FISCAL_COMPRA;
        IF (NEW.NUMERO >= VNUMERO_NOTA_FISCAL_COMPRA OR VNUMERO_NOTA_FISCAL_COMPRA IS NULL) THEN
        BEGIN
          IF (NOT EXISTS(SELECT 1 FROM )") +
                              u(kOutrosItens) + u(R"()) THEN
          BEGIN)") + u(kRestauraSnapshot) +
                              u(R"(
          END
          ELSE
          BEGIN
            VCUSTO_MEDIO_NOVO = VPRECO_CUSTO;
            IF (VCONTROLA_ESTOQUE = '2' AND OLD.ESTOQUE_ANTERIOR > 0 AND VESTOQUE > 0) THEN
            BEGIN
              SELECT SUM(O.QUANTIDADE) FROM )") +
                              u(kOutrosItens) + u(R"(
                INTO :VQUANTIDADE_TOTAL;
              VCUSTO_MEDIO_NOVO = (OLD.ESTOQUE_ANTERIOR * OLD.CUSTO_MEDIO_ANTERIOR +
                                   COALESCE(VQUANTIDADE_TOTAL, 0) * VPRECO_CUSTO) / VESTOQUE;
            END
            UPDATE CAD_PRODUTO
               SET CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
             WHERE EMPRESA = OLD.EMPRESA
               AND CADASTRO = OLD.PRODUTO;
          END
        END
      END
    END
    IF (NEW.PRODUTO > 0) THEN
    BEGIN)") + le_compra(QStringLiteral("NEW")) +
                              u(R"(
      IF (VTIPO_CONTROLE_ESTOQUE = 'Entrada' AND VMOVIMENTA_ESTOQUE = '2') THEN
      BEGIN)") + movimenta_compra(QStringLiteral("NEW"), QStringLiteral("NEW.QUANTIDADE")) +
                              u(R"(
      END
      IF (VGERA_FATURAMENTO_OPERACIONAL = '2') THEN
      BEGIN
        VNUMERO_NOTA_FISCAL_COMPRA = NULL;
        SELECT NUMERO_NOTA_FISCAL_COMPRA
          FROM CAD_PRODUTO
         WHERE EMPRESA = NEW.EMPRESA
           AND CADASTRO = NEW.PRODUTO
          INTO :VNUMERO_NOTA_FISCAL_COMPRA;
        IF (NEW.NUMERO >= VNUMERO_NOTA_FISCAL_COMPRA OR VNUMERO_NOTA_FISCAL_COMPRA IS NULL) THEN
        BEGIN)") + custo_entrada(QStringLiteral("NEW")) +
                              u(R"(
          IF (VATT_PRECO_CUSTO = '2') THEN
            UPDATE CAD_PRODUTO
               SET NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO,
                   PRECO_CUSTO = :VCUSTO_ITEM,
                   CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
             WHERE EMPRESA = NEW.EMPRESA
               AND CADASTRO = NEW.PRODUTO;
          ELSE
            UPDATE CAD_PRODUTO
               SET NUMERO_NOTA_FISCAL_COMPRA = NEW.NUMERO,
                   CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
             WHERE EMPRESA = NEW.EMPRESA
               AND CADASTRO = NEW.PRODUTO;
        END
      END
    END
  END
  ELSE IF (NEW.PRODUTO > 0) THEN
  BEGIN)") + le_compra(QStringLiteral("NEW")) +
                              u(R"(
    VDIFERENCA = COALESCE(NEW.QUANTIDADE, 0) - COALESCE(OLD.QUANTIDADE, 0);
    IF (VTIPO_CONTROLE_ESTOQUE = 'Entrada' AND VMOVIMENTA_ESTOQUE = '2') THEN
    BEGIN
      IF (VENTRADA_ESTOQUE_COMPOSICAO = '2') THEN
      BEGIN
        IF (VDIFERENCA <> 0) THEN
        BEGIN)") + movimenta_compra(QStringLiteral("NEW"), QStringLiteral(":VDIFERENCA")) +
                              u(R"(
        END
      END
      ELSE IF (VCONTROLA_ESTOQUE = '2') THEN
      BEGIN
        IF (VTIPO_CODIGO_BARRAS = 'Grade' AND NEW.CODIGO_BARRA IS DISTINCT FROM OLD.CODIGO_BARRA) THEN
        BEGIN
          UPDATE CAD_IT_PRODUTO_CODIGO_BARRA
             SET ESTOQUE = COALESCE(ESTOQUE, 0) - OLD.QUANTIDADE
           WHERE EMPRESA = OLD.EMPRESA
             AND PRODUTO = OLD.PRODUTO
             AND CODIGO_BARRA = OLD.CODIGO_BARRA;
          UPDATE CAD_IT_PRODUTO_CODIGO_BARRA
             SET ESTOQUE = COALESCE(ESTOQUE, 0) + NEW.QUANTIDADE
           WHERE EMPRESA = NEW.EMPRESA
             AND PRODUTO = NEW.PRODUTO
             AND CODIGO_BARRA = NEW.CODIGO_BARRA;
        END
        ELSE IF (VTIPO_CODIGO_BARRAS = 'Grade' AND VDIFERENCA <> 0) THEN
          UPDATE CAD_IT_PRODUTO_CODIGO_BARRA
             SET ESTOQUE = COALESCE(ESTOQUE, 0) + :VDIFERENCA
           WHERE EMPRESA = NEW.EMPRESA
             AND PRODUTO = NEW.PRODUTO
             AND CODIGO_BARRA = NEW.CODIGO_BARRA;
        IF (VDIFERENCA <> 0) THEN
        BEGIN
          UPDATE CAD_PRODUTO
             SET ESTOQUE = COALESCE(ESTOQUE, 0) + :VDIFERENCA
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
          VESTOQUE = COALESCE(VESTOQUE, 0) + VDIFERENCA;
        END
      END
    END
    IF (VGERA_FATURAMENTO_OPERACIONAL = '2') THEN
    BEGIN
      VNUMERO_NOTA_FISCAL_COMPRA = NULL;
      SELECT NUMERO_NOTA_FISCAL_COMPRA
        FROM CAD_PRODUTO
       WHERE EMPRESA = NEW.EMPRESA
         AND CADASTRO = NEW.PRODUTO
        INTO :VNUMERO_NOTA_FISCAL_COMPRA;
      IF (VNUMERO_NOTA_FISCAL_COMPRA = OLD.NUMERO) THEN
      BEGIN)") + custo_entrada(QStringLiteral("NEW")) +
                              u(R"(
        VCUSTO_MEDIO_NOVO = VCUSTO_ITEM;
        IF (VCONTROLA_ESTOQUE = '2' AND OLD.ESTOQUE_ANTERIOR > 0 AND VESTOQUE > 0) THEN
        BEGIN
          SELECT SUM(QUANTIDADE)
            FROM MOV_IT_NOTA_FISCAL_COMPRA
           WHERE EMPRESA = NEW.EMPRESA
             AND NUMERO = NEW.NUMERO
             AND PRODUTO = NEW.PRODUTO
            INTO :VQUANTIDADE_TOTAL;
          VCUSTO_MEDIO_NOVO = (OLD.ESTOQUE_ANTERIOR * OLD.CUSTO_MEDIO_ANTERIOR +
                               COALESCE(VQUANTIDADE_TOTAL, 0) * VCUSTO_ITEM) / VESTOQUE;
        END
        IF (VATT_PRECO_CUSTO = '2') THEN
          UPDATE CAD_PRODUTO
             SET PRECO_CUSTO = :VCUSTO_ITEM,
                 CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
        ELSE
          UPDATE CAD_PRODUTO
             SET CUSTO_MEDIO = :VCUSTO_MEDIO_NOVO
           WHERE EMPRESA = NEW.EMPRESA
             AND CADASTRO = NEW.PRODUTO;
      END
    END
  END)"));
}

QString compra_05() {
    // Only a launched item has something to take back, so deleting a pending one changes nothing.
    // An item moved out of "Lançada" earlier was already undone by compra_04, and the status test
    // keeps it from being undone twice.
    return trigger_compra("MOV_IT_NOTA_FISCAL_COMPRA_05", "DELETE", u(R"(
  IF (OLD.STATUS = 'Lançada' AND OLD.PRODUTO > 0) THEN
  BEGIN)") + desfaz_lancamento() + u(R"(
  END)"));
}

}  // namespace

std::vector<Objeto> objetos_estoque() {
    // CAD_PRODUTO_01 runs before each write of a product, so stock, cost and average that the
    // other triggers here compute are brought to three decimals on their way in. A manual movement
    // whose quantity alone changes posts the difference: 5 to 8 posts 3, which the sign of the
    // reason then turns into an entry or an exit. The manual movement triggers have list position
    // 0 and are in neither recreation list, while the product trigger and the purchase triggers
    // have their own places. Each name must match the one in its statement.
    return {
        {QStringLiteral("CAD_PRODUTO_01"), true, 4,
         u(R"(CREATE OR ALTER TRIGGER CAD_PRODUTO_01 FOR CAD_PRODUTO
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.PRECO_CUSTO = UDF_FORMAT_FLOAT(NEW.PRECO_CUSTO, 3);
  NEW.CUSTO_MEDIO = UDF_FORMAT_FLOAT(NEW.CUSTO_MEDIO, 3);
  NEW.ESTOQUE = UDF_FORMAT_FLOAT(NEW.ESTOQUE, 3);
END)")},
        {QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE_01"), true, 0,
         trigger_movimentacao(
             "MOV_IT_MOVIMENTACAO_ESTOQUE_01", "INSERT",
             posta_movimentacao(QStringLiteral("NEW"), QStringLiteral("NEW.QUANTIDADE")))},
        // A change of product, bar code, reason or company takes the old posting back and makes
        // the new one; a NULL bar code counts as a value, so filling one in moves its grade.
        {QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE_02"), true, 0,
         trigger_movimentacao(
             "MOV_IT_MOVIMENTACAO_ESTOQUE_02", "UPDATE",
             u(R"(
  IF (NEW.EMPRESA IS DISTINCT FROM OLD.EMPRESA OR NEW.PRODUTO IS DISTINCT FROM OLD.PRODUTO OR
      NEW.CODIGO_BARRA IS DISTINCT FROM OLD.CODIGO_BARRA OR
      NEW.MOTIVO_MOVIMENTACAO_ESTOQUE IS DISTINCT FROM OLD.MOTIVO_MOVIMENTACAO_ESTOQUE) THEN
  BEGIN)") + posta_movimentacao(QStringLiteral("OLD"), QStringLiteral("-OLD.QUANTIDADE")) +
                 posta_movimentacao(QStringLiteral("NEW"), QStringLiteral("NEW.QUANTIDADE")) + u(R"(
  END
  ELSE IF (NEW.QUANTIDADE IS DISTINCT FROM OLD.QUANTIDADE) THEN
  BEGIN)") +
                 posta_movimentacao(
                     QStringLiteral("NEW"),
                     QStringLiteral("COALESCE(NEW.QUANTIDADE, 0) - COALESCE(OLD.QUANTIDADE, 0)")) +
                 u(R"(
  END)"))},
        {QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE_03"), true, 0,
         trigger_movimentacao(
             "MOV_IT_MOVIMENTACAO_ESTOQUE_03", "DELETE",
             posta_movimentacao(QStringLiteral("OLD"), QStringLiteral("-OLD.QUANTIDADE")))},
        {QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA_02"), true, 31, compra_02()},
        {QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA_04"), true, 32, compra_04()},
        {QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA_05"), true, 33, compra_05()},
    };
}

}  // namespace zx::logica
