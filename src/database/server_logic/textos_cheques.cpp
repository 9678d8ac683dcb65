// Received and issued cheques: their postings on the accounts, the received cheque's history
// and the titles a returned cheque had settled.

#include "database/server_logic/textos_financeiro.h"

namespace zx::logica {
namespace {

// The pairs are applied one after another over the whole text, so a later token is also searched
// for in what earlier pairs inserted. Keep a token from being the beginning of another one in the
// same template: a pair for "@D" placed before one for "@DATA" would eat its first two characters.
// A token without a pair stays in the SQL as it is.
QString troca(QString t, std::initializer_list<std::pair<const char*, QString>> pares) {
    for (const auto& [de, para] : pares) {
        t.replace(QLatin1String(de), para);
    }
    return t;
}

// One declaration block serves each trigger that gatilho builds, whether or not its steps use a
// given variable, so a fragment that needs a new variable must have it declared here. The title
// keys take the type of their columns and follow a change of those columns. The block stops before
// BEGIN, which gatilho adds.
const char* const kVariaveis = R"(
  DECLARE VARIABLE VCONTROLA_FLUXO_CAIXA VARCHAR(1);
  DECLARE VARIABLE VUTILIZA_FINANCEIRO_CONTABIL VARCHAR(1);
  DECLARE VARIABLE VSALDO DOUBLE PRECISION;
  DECLARE VARIABLE VVALOR DOUBLE PRECISION;
  DECLARE VARIABLE VVALOR_DEBITO DOUBLE PRECISION;
  DECLARE VARIABLE VVALOR_CREDITO DOUBLE PRECISION;
  DECLARE VARIABLE VDESCRICAO VARCHAR(50);
  DECLARE VARIABLE VAGENCIA VARCHAR(20);
  DECLARE VARIABLE VNUMERO_CONTA VARCHAR(20);
  DECLARE VARIABLE VREFERENCIA VARCHAR(100);
  DECLARE VARIABLE VREFERENCIA_HISTORICO VARCHAR(100);
  DECLARE VARIABLE VCAIXA TYPE OF COLUMN MOV_IT_CONTAS_RECEBER.CAIXA;
  DECLARE VARIABLE VDOCUMENTO_RECEBER TYPE OF COLUMN MOV_IT_CONTAS_RECEBER.DOCUMENTO;
  DECLARE VARIABLE VDOCUMENTO_PAGAR TYPE OF COLUMN MOV_IT_CONTAS_PAGAR.DOCUMENTO;
  DECLARE VARIABLE VPESSOA INTEGER;
  DECLARE VARIABLE VNUMERO INTEGER;
  DECLARE VARIABLE VSERIE_RECEBER TYPE OF COLUMN MOV_IT_CONTAS_RECEBER.SERIE;
  DECLARE VARIABLE VSERIE_PAGAR TYPE OF COLUMN MOV_IT_CONTAS_PAGAR.SERIE;
  DECLARE VARIABLE VPARCELA INTEGER;
  DECLARE VARIABLE VSEQ INTEGER;
  DECLARE VARIABLE VRESTAURADO DOUBLE PRECISION;)";

// Switches of the cheque's company; nothing below runs unless cash flow is controlled.
QString portao(const char* lado) {
    // IS DISTINCT FROM also leaves when the switch is NULL or the company row is missing, where a
    // plain <> would let the trigger go on. EXIT ends the whole trigger, so history rows and
    // reopened titles are skipped along with the postings. The second switch stays in its variable
    // for posta_cheque, so this step has to come first.
    return troca(u(R"(
  SELECT CONTROLA_FLUXO_CAIXA, UTILIZA_FINANCEIRO_CONTABIL
    FROM CAD_EMPRESA
   WHERE CADASTRO = @L.EMPRESA
    INTO :VCONTROLA_FLUXO_CAIXA, :VUTILIZA_FINANCEIRO_CONTABIL;
  IF (VCONTROLA_FLUXO_CAIXA IS DISTINCT FROM '2') THEN
    EXIT;)"),
                 {{"@L", QLatin1String(lado)}});
}

// "<code>  -  <description>[   AGENCIA..: a][   Nº CONTA..: n]" of one account, after a prefix.
QString rotulo_conta(const char* lado, const QString& prefixo, const char* destino) {
    // The three variables are emptied first because a SELECT INTO that finds no row leaves them as
    // they were, and one trigger may label two accounts in turn. The prefix is an SQL expression,
    // so an empty one is passed as two quotes. Account 5 "Banco" with agency 123 gives "5  -
    // Banco   AGENCIA..: 123". Each step cuts at 100 characters, the size of the target variables.
    // VDESCRICAO keeps the account's description afterwards, and recebido_02 reads it.
    return troca(u(R"(
  VDESCRICAO = NULL;
  VAGENCIA = NULL;
  VNUMERO_CONTA = NULL;
  SELECT DESCRICAO, AGENCIA, NUMERO_CONTA FROM CAD_CONTA
   WHERE EMPRESA = @L.EMPRESA AND CADASTRO = @L.CONTA
    INTO :VDESCRICAO, :VAGENCIA, :VNUMERO_CONTA;
  @D = SUBSTRING(@P || COALESCE(CAST(@L.CONTA AS VARCHAR(11)), '') || '  -  ' || COALESCE(VDESCRICAO, '')
       FROM 1 FOR 100);
  IF (COALESCE(VAGENCIA, '') <> '') THEN
    @D = SUBSTRING(@D || '   AGENCIA..: ' || VAGENCIA FROM 1 FOR 100);
  IF (COALESCE(VNUMERO_CONTA, '') <> '') THEN
    @D = SUBSTRING(@D || '   Nº CONTA..: ' || VNUMERO_CONTA FROM 1 FOR 100);)"),
                 {{"@L", QLatin1String(lado)}, {"@P", prefixo}, {"@D", QLatin1String(destino)}});
}

// Fills VREFERENCIA_HISTORICO for the historico call that follows. The name is cut to 50
// characters because VDESCRICAO holds no more, and a missing supplier leaves just the code and the
// dash.
QString rotulo_fornecedor(const char* lado) {
    return troca(u(R"(
  VDESCRICAO = NULL;
  SELECT SUBSTRING(NOME FROM 1 FOR 50) FROM CAD_PESSOA WHERE CADASTRO = @L.FORNECEDOR
    INTO :VDESCRICAO;
  VREFERENCIA_HISTORICO = SUBSTRING(COALESCE(CAST(@L.FORNECEDOR AS VARCHAR(11)), '') || '  -  '
       || COALESCE(VDESCRICAO, '') FROM 1 FOR 100);)"),
                 {{"@L", QLatin1String(lado)}});
}

// Sets the VREFERENCIA that the next posta_cheque writes. COALESCE matters because joining a NULL
// holder would turn the whole text into NULL.
QString titular(const char* lado) {
    return troca(u(R"(
  VREFERENCIA = SUBSTRING('Titular..: ' || COALESCE(@L.TITULAR, '') FROM 1 FOR 100);)"),
                 {{"@L", QLatin1String(lado)}});
}

// Reads the reason from NEW, since it is used on changes into "Devolvido". The label takes 10 of
// the 100 characters, so a reason longer than 90 is cut.
QString motivo() {
    return u(R"(
  VREFERENCIA_HISTORICO = SUBSTRING('Motivo..: ' || COALESCE(NEW.MOTIVO_DEVOLUCAO_CHEQUE, '')
       FROM 1 FOR 100);)");
}

// One statement entry of the cheque's value, with the provisional balance of its account.
QString posta_cheque(const char* lado, bool entrada, const char* texto,
                     const char* pessoa = "CLIENTE", const char* data = "CURRENT_DATE") {
    // Needs portao for the accounting switch and a VREFERENCIA set beforehand. With the switch at
    // '2' an entry is a debit and an exit a credit; otherwise the sides swap. Without COALESCE a
    // NULL switch would send both directions to credit. The balance ignores the sides: from
    // 100.00, a cheque of 25.50 gives 125.50 on entry and 74.50 on exit. `pessoa` names both the
    // target column and the cheque's field, `data` is an SQL expression, and `texto` sits inside a
    // quoted literal, so it must not hold an apostrophe.
    return troca(u(R"(
  VSALDO = NULL;
  SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = @L.EMPRESA AND CADASTRO = @L.CONTA INTO :VSALDO;
  VVALOR = UDF_FORMAT_FLOAT(COALESCE(@L.VALOR, 0), 2);
  VVALOR_DEBITO = 0;
  VVALOR_CREDITO = 0;
  IF ((COALESCE(VUTILIZA_FINANCEIRO_CONTABIL, '') = '2') = @E) THEN
    VVALOR_DEBITO = VVALOR;
  ELSE
    VVALOR_CREDITO = VVALOR;
  INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, @PESSOA, DOCUMENTO, NUMERO, DATA, HISTORICO,
    REFERENCIA, DEBITO, CREDITO, SALDO)
  VALUES (@L.EMPRESA, @L.CONTA, 1, @L.@PESSOA, 'CH', @L.NUMERO, @DATA,
    SUBSTRING('@T' || COALESCE(CAST(@L.NUMERO_CHEQUE AS VARCHAR(11)), '') FROM 1 FOR 100), :VREFERENCIA,
    :VVALOR_DEBITO, :VVALOR_CREDITO, UDF_FORMAT_FLOAT(COALESCE(:VSALDO, 0) @S :VVALOR, 2));)"),
                 {{"@PESSOA", QLatin1String(pessoa)},
                  {"@L", QLatin1String(lado)},
                  {"@E", entrada ? QStringLiteral("TRUE") : QStringLiteral("FALSE")},
                  {"@DATA", QLatin1String(data)},
                  {"@T", u(texto)},
                  {"@S", entrada ? QStringLiteral("+") : QStringLiteral("-")}});
}

QString posta_titular(const char* lado, bool entrada, const char* texto) {
    // The holder goes first because the INSERT reads VREFERENCIA. Both parts take the same row
    // image, so the holder, account and value belong together.
    return titular(lado) + posta_cheque(lado, entrada, texto);
}

// Writes whatever VREFERENCIA_HISTORICO holds at that moment, so the label step must come before
// it. The row comes from NEW, which rules this out for a delete trigger. SEQ 1 is replaced by the
// BEFORE INSERT trigger in kHistorico01 with the cheque's next number.
QString historico(const char* texto) {
    return troca(u(R"(
  INSERT INTO MOV_IT_CHEQUE_RECEBIDO (EMPRESA, NUMERO, SEQ, DATA, HORA, HISTORICO, REFERENCIA)
  VALUES (NEW.EMPRESA, NEW.NUMERO, 1, CURRENT_DATE, CURRENT_TIME, '@T', :VREFERENCIA_HISTORICO);)"),
                 {{"@T", u(texto)}});
}

// Receivable payments made with the cheque give their amounts back to their titles and stay
// at zero.
const char* const kReabreReceber = R"(
  FOR SELECT CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
             COALESCE(VALOR_PAGO, 0) - COALESCE(JUROS_PAGO, 0) + COALESCE(DESCONTO_CONCEDIDO, 0)
        FROM MOV_IT_CONTAS_RECEBER
       WHERE EMPRESA = NEW.EMPRESA AND CHEQUE_RECEBIDO = NEW.NUMERO
       ORDER BY CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ
        INTO :VCAIXA, :VDOCUMENTO_RECEBER, :VPESSOA, :VNUMERO, :VSERIE_RECEBER, :VPARCELA, :VSEQ,
             :VRESTAURADO
  DO
  BEGIN
    UPDATE MOV_CONTAS_RECEBER T
       SET SALDO = UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + :VRESTAURADO, 2),
           SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, 0) + :VRESTAURADO, 2),
           ENTRADA = '1',
           A_VISTA = '1',
           ULTIMA_DATA_PAGAMENTO = (SELECT MAX(I.DATA_PAGAMENTO) FROM MOV_IT_CONTAS_RECEBER I
              WHERE I.EMPRESA = T.EMPRESA AND I.CAIXA = T.CAIXA AND I.DOCUMENTO = T.DOCUMENTO
                AND I.CLIENTE = T.CLIENTE AND I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE
                AND I.PARCELA = T.PARCELA AND COALESCE(I.CHEQUE_RECEBIDO, 0) = 0)
     WHERE EMPRESA = NEW.EMPRESA AND CAIXA = :VCAIXA AND DOCUMENTO = :VDOCUMENTO_RECEBER
       AND CLIENTE = :VPESSOA AND NUMERO = :VNUMERO AND SERIE = :VSERIE_RECEBER
       AND PARCELA = :VPARCELA;
    UPDATE MOV_IT_CONTAS_RECEBER SET VALOR_PAGO = 0, DESCONTO_CONCEDIDO = 0, JUROS_PAGO = 0
     WHERE EMPRESA = NEW.EMPRESA AND CAIXA = :VCAIXA AND DOCUMENTO = :VDOCUMENTO_RECEBER
       AND CLIENTE = :VPESSOA AND NUMERO = :VNUMERO AND SERIE = :VSERIE_RECEBER
       AND PARCELA = :VPARCELA AND SEQ = :VSEQ;
  END)";

// Payable payments made with a passed-on cheque: removed when the pass-on is undone, kept at
// zero when the supplier returns the cheque unpaid.
QString reabre_pagar(bool estorno) {
    // Each payment gives back what it took off the title: 98 paid with 3 of interest and 5 of
    // discount restores 98 - 3 + 5 = 100. For an undone pass-on the DELETE stands before the
    // title's UPDATE, so the latest payment date is worked out without the removed row. For a
    // returned cheque the payment is set to zero after the title is raised, and the title's last
    // payment date is left alone.
    return troca(u(R"(
  FOR SELECT DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,
             COALESCE(VALOR_PAGO, 0) - COALESCE(JUROS_PAGO, 0) + COALESCE(DESCONTO_CONCEDIDO, 0)
        FROM MOV_IT_CONTAS_PAGAR
       WHERE EMPRESA = NEW.EMPRESA AND CHEQUE_RECEBIDO = NEW.NUMERO
       ORDER BY DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ
        INTO :VDOCUMENTO_PAGAR, :VPESSOA, :VNUMERO, :VSERIE_PAGAR, :VPARCELA, :VSEQ, :VRESTAURADO
  DO
  BEGIN@ANTES
    UPDATE MOV_CONTAS_PAGAR T
       SET SALDO = UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + :VRESTAURADO, 2),
           SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, 0) + :VRESTAURADO, 2)@DATA
     WHERE EMPRESA = NEW.EMPRESA AND DOCUMENTO = :VDOCUMENTO_PAGAR AND FORNECEDOR = :VPESSOA
       AND NUMERO = :VNUMERO AND SERIE = :VSERIE_PAGAR AND PARCELA = :VPARCELA;@DEPOIS
  END)"),
                 {{"@ANTES", estorno ? u(R"(
    DELETE FROM MOV_IT_CONTAS_PAGAR
     WHERE EMPRESA = NEW.EMPRESA AND DOCUMENTO = :VDOCUMENTO_PAGAR AND FORNECEDOR = :VPESSOA
       AND NUMERO = :VNUMERO AND SERIE = :VSERIE_PAGAR AND PARCELA = :VPARCELA AND SEQ = :VSEQ;)")
                                     : QString()},
                  {"@DATA", estorno ? u(R"(,
           ULTIMA_DATA_PAGAMENTO = (SELECT MAX(I.DATA_PAGAMENTO) FROM MOV_IT_CONTAS_PAGAR I
              WHERE I.EMPRESA = T.EMPRESA AND I.DOCUMENTO = T.DOCUMENTO
                AND I.FORNECEDOR = T.FORNECEDOR AND I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE
                AND I.PARCELA = T.PARCELA))")
                                    : QString()},
                  {"@DEPOIS", estorno ? QString() : u(R"(
    UPDATE MOV_IT_CONTAS_PAGAR SET VALOR_PAGO = 0, DESCONTO_CONCEDIDO = 0, JUROS_PAGO = 0
     WHERE EMPRESA = NEW.EMPRESA AND DOCUMENTO = :VDOCUMENTO_PAGAR AND FORNECEDOR = :VPESSOA
       AND NUMERO = :VNUMERO AND SERIE = :VSERIE_PAGAR AND PARCELA = :VPARCELA AND SEQ = :VSEQ;)")}});
}

QString gatilho(const char* nome, const char* tabela, const char* disparo, int posicao,
                const QString& corpo) {
    // The body is joined on after the arg calls, so a percent sign in the SQL is never taken for a
    // placeholder. The three names fill %1 to %3 in one call, which leaves %4 for the position.
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2\nACTIVE %3 POSITION %4\nAS")
               .arg(QLatin1String(nome), QLatin1String(tabela), QLatin1String(disparo))
               .arg(posicao) +
           u(kVariaveis) + QStringLiteral("\nBEGIN") + corpo + QStringLiteral("\nEND");
}

// The four AFTER UPDATE triggers on this table take positions 0 to 3, so Firebird fires them in
// the order of their numbers.
QString recebido(const char* nome, const char* disparo, int posicao, const QString& corpo) {
    return gatilho(nome, "MOV_CHEQUE_RECEBIDO", disparo, posicao, corpo);
}

// A change of status acts only if its exact pair is written in one of the callers; other pairs
// pass without effect, as does a NULL on either side. The pairs in recebido_03, 04 and 05 are all
// different, so one update runs at most one of these blocks. The steps are inserted last, so their
// text is not searched for the status tokens.
QString transicao(const char* de, const char* para, const QString& passos) {
    return troca(u(R"(
  IF (OLD.STATUS = '@DE' AND NEW.STATUS = '@PARA') THEN
  BEGIN@PASSOS
  END)"),
                 {{"@DE", u(de)}, {"@PARA", u(para)}, {"@PASSOS", passos}});
}

QString recebido_01() {
    // The holder goes into VREFERENCIA for the account entry and the account label into
    // VREFERENCIA_HISTORICO for the history row, so the two texts don't disturb each other.
    return recebido("MOV_CHEQUE_RECEBIDO_01", "AFTER INSERT", 0,
                    portao("NEW") + titular("NEW") +
                        posta_cheque("NEW", true, "Cobrança Cheque Nº ") +
                        rotulo_conta("NEW", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                        historico("Cheque Recebido na Conta"));
}

QString recebido_02() {
    // The first two label calls are made for the VDESCRICAO they leave, from which the history
    // text is joined: "Da Conta..: 3 - Caixa  Para a Conta..:  7  -  Banco". VREFERENCIA is then
    // rebuilt before each posting, so the entry on the old account names the new one and the other
    // way round. OLD's value leaves and NEW's arrives, so a value changed in the same update is
    // already covered.
    const QString transferencia =
        rotulo_conta("OLD", QStringLiteral("''"), "VREFERENCIA") + u(R"(
    VREFERENCIA_HISTORICO = SUBSTRING('Da Conta..: ' || COALESCE(CAST(OLD.CONTA AS VARCHAR(11)), '') || ' - '
         || COALESCE(VDESCRICAO, '') FROM 1 FOR 100);)") +
        rotulo_conta("NEW", QStringLiteral("''"), "VREFERENCIA") + u(R"(
    VREFERENCIA_HISTORICO = SUBSTRING(VREFERENCIA_HISTORICO || '  Para a Conta..:  '
         || COALESCE(CAST(NEW.CONTA AS VARCHAR(11)), '') || '  -  ' || COALESCE(VDESCRICAO, '') FROM 1 FOR 100);)") +
        historico("Transferência do Cheque") +
        rotulo_conta("NEW", QStringLiteral("'Para a Conta..:  '"), "VREFERENCIA") +
        posta_cheque("OLD", false, "Transferência Cheque Nº ") +
        rotulo_conta("OLD", QStringLiteral("'Da Conta..:  '"), "VREFERENCIA") +
        posta_cheque("NEW", true, "Transferência Cheque Nº ");
    // A new value is posted as a full reversal and a fresh entry, not as a difference: from 100 to
    // 80 the account shows 100 out and then 80 in. No history row is written for it.
    const QString valor = titular("OLD") + posta_cheque("OLD", false, "Estorno Cheque Nº ") +
                          titular("NEW") + posta_cheque("NEW", true, "Cobrança Cheque Nº ");
    // Runs only while the status stays the same, with two NULLs counted as equal; status changes
    // belong to the next three triggers. The account is tested before the value because the
    // transfer already posts both values.
    return recebido("MOV_CHEQUE_RECEBIDO_02", "AFTER UPDATE", 0, portao("NEW") + u(R"(
  IF (NEW.STATUS IS NOT DISTINCT FROM OLD.STATUS) THEN
  BEGIN
    IF (NEW.CONTA IS DISTINCT FROM OLD.CONTA) THEN
    BEGIN)") + transferencia + u(R"(
    END
    ELSE IF (NEW.VALOR IS DISTINCT FROM OLD.VALOR) THEN
    BEGIN)") + valor + u(R"(
    END
  END)"));
}

QString recebido_03() {
    // Exits here use OLD's account and entries NEW's, so the update that sends a cheque to deposit
    // may also change its account. A cheque of 200 leaves the first account when it goes to
    // "Depósito Pendente" and reaches the bank account on release; in between it counts on
    // neither. Only the bounced cheque reopens the titles it had settled; cancelling or reversing
    // a deposit leaves them paid.
    return recebido(
        "MOV_CHEQUE_RECEBIDO_03", "AFTER UPDATE", 1,
        portao("NEW") +
            transicao("Pendente", "Depósito Pendente",
                      posta_titular("OLD", false, "Retirada p/ Depósito Cheque Nº ") +
                          rotulo_conta("NEW", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Cheque Depositado na Conta Bancária")) +
            transicao("Depósito Pendente", "Depósito Liberado",
                      posta_titular("NEW", true, "Depósito Cheque Nº ") +
                          rotulo_conta("NEW", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Depósito do Cheque Liberado na Conta Bancária")) +
            transicao("Depósito Pendente", "Pendente",
                      posta_titular("NEW", true, "Cancelamento Depósito Cheque Nº ") +
                          rotulo_conta("OLD", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Cancelamento do Cheque Depositado na Conta Bancária")) +
            transicao("Depósito Liberado", "Depósito Pendente",
                      posta_titular("OLD", false, "Estorno Depósito Cheque Nº ") +
                          rotulo_conta("NEW", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Estorno do Cheque Depositado na Conta Bancária")) +
            transicao("Depósito Pendente", "Cheque s/ Fundo",
                      posta_titular("NEW", true, "Cheque s/ Fundo Nº ") +
                          rotulo_conta("OLD", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Devolução do Cheque Depositado (Cheque s/ Fundo)") +
                          u(kReabreReceber)));
}

QString recebido_04() {
    // Leaving "Repassado" reads the supplier from OLD, so the label holds even if the same update
    // clears that field. Going back to "Pendente" deletes the supplier payments and leaves the
    // customer's titles settled. A bounced cheque reopens both sides: the customer's titles
    // through kReabreReceber and the supplier's through reabre_pagar, with the payment rows kept
    // at zero.
    return recebido(
        "MOV_CHEQUE_RECEBIDO_04", "AFTER UPDATE", 2,
        portao("NEW") +
            transicao("Pendente", "Repassado",
                      rotulo_fornecedor("NEW") + historico("Cheque Repassado ao Fornecedor")) +
            transicao("Repassado", "Pendente",
                      posta_titular("OLD", true, "Estorno Cheque Repassado Nº ") +
                          rotulo_fornecedor("OLD") +
                          historico("Estorno do Cheque Repassado ao Fornecedor") +
                          reabre_pagar(true)) +
            transicao("Repassado", "Cheque s/ Fundo",
                      posta_titular("NEW", true, "Cheque s/ Fundo Nº ") + u(kReabreReceber) +
                          rotulo_fornecedor("OLD") +
                          historico("Devolução do Cheque Repassado (Cheque s/ Fundo)") +
                          reabre_pagar(false)));
}

QString recebido_05() {
    // A cheque that comes from "Cheque s/ Fundo" does not reopen titles here, because both changes
    // into that status in recebido_03 and recebido_04 have already done it. One returned straight
    // from "Pendente" has to do it now. Undoing the return posts the value back and writes
    // history, but does not settle the titles again.
    return recebido(
        "MOV_CHEQUE_RECEBIDO_05", "AFTER UPDATE", 3,
        portao("NEW") +
            transicao("Pendente", "Devolvido",
                      posta_titular("OLD", false, "Devolução Cheque Nº ") + motivo() +
                          historico("Devolução do Cheque ao Cliente") + u(kReabreReceber)) +
            transicao("Cheque s/ Fundo", "Devolvido",
                      posta_titular("OLD", false, "Devolução Cheque s/ Fundo Nº ") + motivo() +
                          historico("Devolução do Cheque s/ Fundo ao Cliente")) +
            transicao("Devolvido", "Pendente",
                      posta_titular("OLD", true, "Estorno Cheque Devolvido Nº ") +
                          rotulo_conta("OLD", QStringLiteral("''"), "VREFERENCIA_HISTORICO") +
                          historico("Estorno do Cheque Devolvido ao Cliente")));
}

// Has no company switch, so the history goes with its cheque even where cash flow is not
// controlled. BEFORE DELETE removes these rows while the cheque still exists.
const char* const kRecebido06 =
    R"(CREATE OR ALTER TRIGGER MOV_CHEQUE_RECEBIDO_06 FOR MOV_CHEQUE_RECEBIDO
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM MOV_IT_CHEQUE_RECEBIDO WHERE EMPRESA = OLD.EMPRESA AND NUMERO = OLD.NUMERO;
END)";

QString recebido_07() {
    // A delete has no NEW row, so the gate and the posting both read OLD. No history is written,
    // as the cheque's history rows have just been deleted by MOV_CHEQUE_RECEBIDO_06.
    return recebido("MOV_CHEQUE_RECEBIDO_07", "AFTER DELETE", 0,
                    portao("OLD") + posta_titular("OLD", false, "Estorno Cheque Nº "));
}

QString emitido_01() {
    // Plays the part that titular has for received cheques: it sets VREFERENCIA before
    // posta_cheque reads it.
    auto destinatario = [](const char* lado) {
        return troca(u(R"(
    VREFERENCIA = SUBSTRING('Destinatário..: ' || COALESCE(@L.DESTINATARIO, '') FROM 1 FOR 100);)"),
                     {{"@L", QLatin1String(lado)}});
    };
    // An issued cheque touches the account when it is cleared, not when it is written: "Baixado"
    // takes the value out and a return to "Pendente" puts it back. The gate sits inside each
    // branch, so other updates don't read the company at all. FORNECEDOR is passed because
    // posta_cheque otherwise fills the CLIENTE column.
    return gatilho(
        "MOV_CHEQUE_EMITIDO_01", "MOV_CHEQUE_EMITIDO", "AFTER UPDATE", 0,
        u(R"(
  IF (OLD.STATUS = 'Pendente' AND NEW.STATUS = 'Baixado') THEN
  BEGIN)") + portao("NEW") +
            destinatario("NEW") +
            posta_cheque("NEW", false, "Emissão Cheque Nº ", "FORNECEDOR", "NEW.DATA_BAIXA") + u(R"(
  END
  ELSE IF (OLD.STATUS = 'Baixado' AND NEW.STATUS = 'Pendente') THEN
  BEGIN)") + portao("OLD") +
            destinatario("OLD") +
            posta_cheque("OLD", true, "Estorno Cheque Nº ", "FORNECEDOR", "NEW.DATA_BAIXA") + u(R"(
  END)"));
}

// History rows of one cheque are numbered after its last one.
const char* const kHistorico01 =
    R"(CREATE OR ALTER TRIGGER MOV_IT_CHEQUE_RECEBIDO_01 FOR MOV_IT_CHEQUE_RECEBIDO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  SELECT COALESCE(MAX(SEQ), 0) + 1
    FROM MOV_IT_CHEQUE_RECEBIDO
   WHERE EMPRESA = NEW.EMPRESA AND NUMERO = NEW.NUMERO
    INTO NEW.SEQ;
END)";

}  // namespace

std::vector<Objeto> objetos_cheques() {
    // Each name is repeated inside its CREATE statement, and the two must agree. The history
    // numbering trigger has position 0 and so is in neither recreation list, while the cheque
    // triggers hold 7 to 14.
    return {
        {QStringLiteral("MOV_IT_CHEQUE_RECEBIDO_01"), true, 0, u(kHistorico01)},
        {QStringLiteral("MOV_CHEQUE_EMITIDO_01"), true, 7, emitido_01()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_01"), true, 8, recebido_01()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_02"), true, 9, recebido_02()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_03"), true, 10, recebido_03()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_04"), true, 11, recebido_04()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_05"), true, 12, recebido_05()},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_06"), true, 13, u(kRecebido06)},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO_07"), true, 14, recebido_07()},
    };
}

}  // namespace zx::logica
