// Account statement: running balances, settlement postings and the numbering of the entries.

#include "database/server_logic/textos_financeiro.h"

namespace zx::logica {
namespace {

// Two postings of one account never run side by side: the second waits for (or, without
// wait, fails at once on) the account row, before it numbers or sums anything, and is
// retried by its client after the first commits.
const char* const kTravaConta = R"(
  UPDATE CAD_CONTA SET SALDO = SALDO
   WHERE EMPRESA = @E AND CADASTRO = @C;)";

QString trava_conta(const char* empresa, const char* conta) {
    QString t = u(kTravaConta);
    t.replace(QStringLiteral("@E"), QLatin1String(empresa));
    t.replace(QStringLiteral("@C"), QLatin1String(conta));
    return t;
}

QString conta_01() {
    return u(R"(CREATE OR ALTER TRIGGER CAD_IT_CONTA_01 FOR CAD_IT_CONTA
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE VSEQ INTEGER;
BEGIN)") + trava_conta("NEW.EMPRESA", "NEW.CONTA") +
           u(R"(
  SELECT FIRST 1 SEQ
    FROM CAD_IT_CONTA
   WHERE EMPRESA = NEW.EMPRESA AND CONTA = NEW.CONTA
   ORDER BY SEQ DESC
    INTO :VSEQ;
  NEW.SEQ = COALESCE(VSEQ, 0) + 1;
END)");
}

// Rewrites the balance of each entry that `filtro` selects, in `ordem`, through the cursor that
// reads it, with no second look-up by key. The engine's ROUND gives the system's rounding unless
// a real fraction of a cent is there, and costs a fraction of the server function, which a long
// walk would call for every entry.
QString percorre(const char* filtro, const char* ordem, const char* cursor) {
    QString t = u(R"(
  FOR SELECT COALESCE(CREDITO, 0) - COALESCE(DEBITO, 0) AS VALOR, SALDO
        FROM CAD_IT_CONTA
       WHERE EMPRESA = :VEMPRESA AND CONTA = :VCONTA AND @F
       ORDER BY @O
        INTO :VVALOR_LANCAMENTO, :VSALDO_GRAVADO
        AS CURSOR @C
  DO
  BEGIN
    VSALDO_ATUALIZADO = VSALDO_ATUALIZADO + VVALOR_LANCAMENTO;
    VSALDO_ARREDONDADO = ROUND(VSALDO_ATUALIZADO, 2);
    IF (ABS(VSALDO_ATUALIZADO - VSALDO_ARREDONDADO) > 0.000001) THEN
      VSALDO_ARREDONDADO = UDF_FORMAT_FLOAT(VSALDO_ATUALIZADO, 2);
    VSALDO_ATUALIZADO = VSALDO_ARREDONDADO;
    IF (VSALDO_GRAVADO IS DISTINCT FROM VSALDO_ATUALIZADO) THEN
      UPDATE CAD_IT_CONTA SET SALDO = :VSALDO_ATUALIZADO
       WHERE CURRENT OF @C;
  END)");
    t.replace(QStringLiteral("@F"), QLatin1String(filtro));
    t.replace(QStringLiteral("@O"), QLatin1String(ordem));
    t.replace(QStringLiteral("@C"), QLatin1String(cursor));
    return t;
}

// The running balance is rounded at every entry so that a long statement never drifts
// away from the sum of its two-place amounts. Given the entry's number, only that entry and
// the ones after it are rewritten, from the balance of the one just before it: a run posting
// many entries on one day never rereads the whole day for each. Without it the walk starts at
// the date, for an entry moved to another day. Every read goes through the (date, number)
// indexes, one way or the other; within one day the order is by number alone and the days after
// start at the next date, the forms whose bounds the engine positions on instead of reading the
// whole day from its first entry.
QString recalcula_saldo() {
    return u(R"(CREATE OR ALTER PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO (
  VEMPRESA INTEGER,
  VCONTA INTEGER,
  VDATA_INICIAL DATE,
  VSEQ_INICIAL INTEGER = NULL)
AS
  DECLARE VARIABLE VVALOR_LANCAMENTO DOUBLE PRECISION;
  DECLARE VARIABLE VSALDO_ATUALIZADO DOUBLE PRECISION;
  DECLARE VARIABLE VSALDO_GRAVADO DOUBLE PRECISION;
  DECLARE VARIABLE VSALDO_ARREDONDADO DOUBLE PRECISION;
BEGIN)") + trava_conta(":VEMPRESA", ":VCONTA") +
           u(R"(
  IF (VDATA_INICIAL IS NULL) THEN
  BEGIN
    VDATA_INICIAL = DATE '1900-01-01';
    VSEQ_INICIAL = NULL;
  END
  IF (VSEQ_INICIAL IS NOT NULL) THEN
    SELECT FIRST 1 SALDO
      FROM CAD_IT_CONTA
     WHERE EMPRESA = :VEMPRESA AND CONTA = :VCONTA AND DATA = :VDATA_INICIAL
       AND SEQ < :VSEQ_INICIAL
     ORDER BY SEQ DESC
      INTO :VSALDO_ATUALIZADO;
  IF (VSEQ_INICIAL IS NULL OR ROW_COUNT = 0) THEN
    SELECT FIRST 1 SALDO
      FROM CAD_IT_CONTA
     WHERE EMPRESA = :VEMPRESA AND CONTA = :VCONTA AND DATA < :VDATA_INICIAL
     ORDER BY DATA DESC, SEQ DESC
      INTO :VSALDO_ATUALIZADO;
  VSALDO_ATUALIZADO = COALESCE(VSALDO_ATUALIZADO, 0);
  IF (VSEQ_INICIAL IS NULL) THEN
  BEGIN)") + percorre("DATA >= :VDATA_INICIAL", "DATA, SEQ", "LANCAMENTOS") +
           u(R"(
  END
  ELSE
  BEGIN)") + percorre("DATA = :VDATA_INICIAL AND SEQ >= :VSEQ_INICIAL", "SEQ", "LANCAMENTOS_DIA") +
           percorre("DATA >= :VDATA_INICIAL + 1", "DATA, SEQ", "LANCAMENTOS_SEGUINTES") +
           u(R"(
  END
  UPDATE CAD_CONTA SET SALDO = :VSALDO_ATUALIZADO
   WHERE EMPRESA = :VEMPRESA AND CADASTRO = :VCONTA;
END)");
}

// A new entry recomputes from itself on, a removed one from the entries after it, an edited
// amount from the entry itself; an entry moved to another day or number from the earlier of
// its two dates. The recalculation's own updates touch only SALDO, so they never fire it again.
const char* const kConta02 = R"(CREATE OR ALTER TRIGGER CAD_IT_CONTA_02 FOR CAD_IT_CONTA
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (DELETING) THEN
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO OLD.EMPRESA, OLD.CONTA, OLD.DATA, OLD.SEQ;
  ELSE IF (INSERTING) THEN
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO NEW.EMPRESA, NEW.CONTA, NEW.DATA, NEW.SEQ;
  ELSE IF (NEW.EMPRESA IS DISTINCT FROM OLD.EMPRESA OR NEW.CONTA IS DISTINCT FROM OLD.CONTA) THEN
  BEGIN
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO OLD.EMPRESA, OLD.CONTA, OLD.DATA;
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO NEW.EMPRESA, NEW.CONTA, NEW.DATA;
  END
  ELSE IF (NEW.DATA IS DISTINCT FROM OLD.DATA OR NEW.SEQ IS DISTINCT FROM OLD.SEQ) THEN
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO NEW.EMPRESA, NEW.CONTA,
      MINVALUE(OLD.DATA, NEW.DATA);
  ELSE IF (NEW.DEBITO IS DISTINCT FROM OLD.DEBITO OR NEW.CREDITO IS DISTINCT FROM OLD.CREDITO) THEN
    EXECUTE PROCEDURE PRO_CAD_IT_CONTA_RECALC_SALDO NEW.EMPRESA, NEW.CONTA, NEW.DATA, NEW.SEQ;
END)";

const char* const kTransf01 =
    R"(CREATE OR ALTER TRIGGER MOV_TRANSF_ENTRE_CONTAS_01 FOR MOV_TRANSF_ENTRE_CONTAS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM CAD_IT_CONTA
   WHERE EMPRESA = OLD.EMPRESA AND TRANSFERENCIA = OLD.NUMERO;
END)";

// --- settlement postings ------------------------------------------------------------------------

QString substitui(QString t, const char* lado) {
    t.replace(QStringLiteral("@L"), QLatin1String(lado));
    return t;
}

// Person's name and history "<prefix><title's reference>" from the title of one row side.
QString textos(bool receber, const char* lado, const char* prefixo) {
    QString t = receber ? u(R"(
      VHISTORICO = NULL;
      VREFERENCIA = NULL;
      SELECT UDF_COPY('@P' || T.REFERENCIA, 1, 100), P.NOME
        FROM MOV_CONTAS_RECEBER T
        LEFT JOIN CAD_PESSOA P ON P.CADASTRO = T.CLIENTE
       WHERE T.EMPRESA = @L.EMPRESA AND T.CAIXA = @L.CAIXA AND T.DOCUMENTO = @L.DOCUMENTO
         AND T.CLIENTE = @L.CLIENTE AND T.NUMERO = @L.NUMERO AND T.SERIE = @L.SERIE
         AND T.PARCELA = @L.PARCELA
        INTO :VHISTORICO, :VREFERENCIA;)")
                        : u(R"(
      VHISTORICO = NULL;
      VREFERENCIA = NULL;
      SELECT UDF_COPY('@P' || T.REFERENCIA, 1, 100), P.NOME
        FROM MOV_CONTAS_PAGAR T
        LEFT JOIN CAD_PESSOA P ON P.CADASTRO = T.FORNECEDOR
       WHERE T.EMPRESA = @L.EMPRESA AND T.DOCUMENTO = @L.DOCUMENTO
         AND T.FORNECEDOR = @L.FORNECEDOR AND T.NUMERO = @L.NUMERO AND T.SERIE = @L.SERIE
         AND T.PARCELA = @L.PARCELA
        INTO :VHISTORICO, :VREFERENCIA;)");
    t.replace(QStringLiteral("@P"), QString::fromUtf8(prefixo));
    return substitui(t, lado);
}

// One entry: `entrada` says money in (credit in the statement orientation).
QString lancamento(bool receber, const char* lado, const char* valor, bool entrada,
                   const char* data, const char* historico) {
    QString t = u(R"(
      VVALOR_DEBITO = 0;
      VVALOR_CREDITO = 0;
      IF ((COALESCE(VUTILIZA_FINANCEIRO_CONTABIL, '') = '2') = @ENTRADA) THEN
        VVALOR_DEBITO = UDF_FORMAT_FLOAT(COALESCE(@V, 0), 2);
      ELSE
        VVALOR_CREDITO = UDF_FORMAT_FLOAT(COALESCE(@V, 0), 2);
      INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, @PESSOA, DOCUMENTO, NUMERO, SERIE,
        PARCELA, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO)
      VALUES (@L.EMPRESA, @L.CONTA, 1, @VPESSOA, @L.DOCUMENTO, @L.NUMERO, @L.SERIE,
        @L.PARCELA, @D, @H, :VREFERENCIA, :VVALOR_DEBITO, :VVALOR_CREDITO);)");
    t.replace(QStringLiteral("@ENTRADA"),
              entrada ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    t.replace(QStringLiteral("@VPESSOA"),
              receber ? QStringLiteral("@L.CAIXA, @L.CLIENTE") : QStringLiteral("@L.FORNECEDOR"));
    t.replace(QStringLiteral("@PESSOA"),
              receber ? QStringLiteral("CAIXA, CLIENTE") : QStringLiteral("FORNECEDOR"));
    t.replace(QStringLiteral("@V"), QLatin1String(valor));
    t.replace(QStringLiteral("@D"), QLatin1String(data));
    t.replace(QStringLiteral("@H"), QLatin1String(historico));
    return substitui(t, lado);
}

// Receipt (or its reversal) and, when the row carries one, the bank fee as the opposite
// movement.
QString posta(bool receber, const char* lado, const char* prefixo, bool entrada, const char* data) {
    QString t = textos(receber, lado, prefixo) +
                lancamento(receber, lado, (std::string(lado) + ".VALOR_PAGO").c_str(), entrada,
                           data, ":VHISTORICO");
    if (receber) {
        QString tarifa = u(R"(
      IF (COALESCE(@L.TARIFA_RECEBER, 0) > 0) THEN
      BEGIN
        VHISTORICO_TARIFA = UDF_COPY('Tarifa Bancaria Ref. ' || VHISTORICO, 1, 100);)") +
                         lancamento(true, lado, (std::string(lado) + ".TARIFA_RECEBER").c_str(),
                                    !entrada, data, ":VHISTORICO_TARIFA") +
                         u(R"(
      END)");
        t += substitui(tarifa, lado);
    }
    return t;
}

QString declaracoes(bool receber, bool atualizacao, const char* data) {
    QString t = atualizacao ? u(R"(
  DECLARE VARIABLE VOLD_TIPO_BAIXA VARCHAR(10);
  DECLARE VARIABLE VNEW_TIPO_BAIXA VARCHAR(10);)")
                            : u(R"(
  DECLARE VARIABLE VTIPO_BAIXA VARCHAR(10);)");
    t += u(R"(
  DECLARE VARIABLE VCONTROLA_FLUXO_CAIXA VARCHAR(1);
  DECLARE VARIABLE VUTILIZA_FINANCEIRO_CONTABIL VARCHAR(1);
  DECLARE VARIABLE VRETROATIVO VARCHAR(1);
  DECLARE VARIABLE VHISTORICO VARCHAR(100);
  DECLARE VARIABLE VREFERENCIA VARCHAR(100);)");
    if (receber) {
        t += u(R"(
  DECLARE VARIABLE VHISTORICO_TARIFA VARCHAR(100);)");
    }
    t += u(R"(
  DECLARE VARIABLE VVALOR_DEBITO DOUBLE PRECISION;
  DECLARE VARIABLE VVALOR_CREDITO DOUBLE PRECISION;
  DECLARE VARIABLE )") +
         QLatin1String(data) + QStringLiteral(" DATE;");
    return t;
}

// Switches of the company and the posting date of one row side.
QString chaves(const char* lado, const char* data) {
    QString t = u(R"(
  SELECT LANCAMENTO_RETROATIVO_IT_CONTA, CONTROLA_FLUXO_CAIXA, UTILIZA_FINANCEIRO_CONTABIL
    FROM CAD_EMPRESA
   WHERE CADASTRO = @L.EMPRESA
    INTO :VRETROATIVO, :VCONTROLA_FLUXO_CAIXA, :VUTILIZA_FINANCEIRO_CONTABIL;
  @DATA = IIF(VRETROATIVO = '2', @L.DATA_PAGAMENTO, CURRENT_DATE);)");
    t.replace(QStringLiteral("@DATA"), QLatin1String(data));
    return substitui(t, lado);
}

QString tipo_baixa(const char* lado, const char* variavel) {
    QString t = u(R"(
  SELECT TIPO_BAIXA FROM CAD_FORMA_PAGAMENTO
   WHERE EMPRESA = @L.EMPRESA AND CADASTRO = @L.FORMA_PAGAMENTO
    INTO :@VAR;)");
    t.replace(QStringLiteral("@VAR"), QLatin1String(variavel));
    return substitui(t, lado);
}

QString cabecalho(const char* nome, const char* tabela, const char* evento) {
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2\nACTIVE AFTER %3 POSITION 0\nAS")
        .arg(QLatin1String(nome), QLatin1String(tabela), QLatin1String(evento));
}

QString insercao(bool receber) {
    const char* prefixo = receber ? "Recto " : "Pagto ";
    const char* cheque = receber ? "NEW.CHEQUE_RECEBIDO" : "NEW.CHEQUE_EMITIDO";
    return cabecalho(receber ? "MOV_IT_CONTAS_RECEBER_02" : "MOV_IT_CONTAS_PAGAR_02",
                     receber ? "MOV_IT_CONTAS_RECEBER" : "MOV_IT_CONTAS_PAGAR", "INSERT") +
           declaracoes(receber, false, "VDATA_LANCAMENTO") + u("\nBEGIN\n  IF (COALESCE(") +
           QLatin1String(cheque) + u(", 0) = 0) THEN\n  BEGIN") +
           chaves("NEW", "VDATA_LANCAMENTO") +
           u("\n  IF (VCONTROLA_FLUXO_CAIXA = '2') THEN\n  BEGIN") +
           tipo_baixa("NEW", "VTIPO_BAIXA") +
           u("\n    IF (VTIPO_BAIXA = 'Financeiro') THEN\n    BEGIN") +
           posta(receber, "NEW", prefixo, receber, ":VDATA_LANCAMENTO") +
           u("\n    END\n  END\n  END\nEND");
}

QString pagar_03() {
    return cabecalho("MOV_IT_CONTAS_PAGAR_03", "MOV_IT_CONTAS_PAGAR", "UPDATE") +
           declaracoes(false, true, "VDATA_LANCAMENTO") + u(R"(
  DECLARE VARIABLE VDATA_ESTORNO DATE;
BEGIN
  IF (COALESCE(NEW.CHEQUE_EMITIDO, 0) = 0 AND COALESCE(NEW.CHEQUE_RECEBIDO, 0) = 0) THEN
  BEGIN)") +
           chaves("NEW", "VDATA_LANCAMENTO") + u(R"(
  IF (VCONTROLA_FLUXO_CAIXA = '2') THEN
  BEGIN)") +
           tipo_baixa("OLD", "VOLD_TIPO_BAIXA") + tipo_baixa("NEW", "VNEW_TIPO_BAIXA") + u(R"(
    IF (NEW.CONTA <> OLD.CONTA OR NEW.VALOR_PAGO <> OLD.VALOR_PAGO
        OR VOLD_TIPO_BAIXA <> VNEW_TIPO_BAIXA
        OR VDATA_LANCAMENTO <> OLD.DATA_PAGAMENTO) THEN
    BEGIN
      VDATA_ESTORNO = IIF(VRETROATIVO = '2' AND VDATA_LANCAMENTO <> OLD.DATA_PAGAMENTO,
                          OLD.DATA_PAGAMENTO, VDATA_LANCAMENTO);
      IF (VOLD_TIPO_BAIXA = 'Financeiro') THEN
      BEGIN)") +
           posta(false, "OLD", "Estorno ", true, ":VDATA_ESTORNO") + u(R"(
      END
      IF (VNEW_TIPO_BAIXA = 'Financeiro') THEN
      BEGIN)") +
           posta(false, "NEW", "Pagto ", false, ":VDATA_LANCAMENTO") + u(R"(
      END
    END
  END
  END
END)");
}

// A receipt is posted again when what reaches the statement changes: account, amount, kind of
// form or the bank fee (a stored row given another form takes that form's fee).
QString receber_03() {
    return cabecalho("MOV_IT_CONTAS_RECEBER_03", "MOV_IT_CONTAS_RECEBER", "UPDATE") +
           declaracoes(true, true, "VDATA_LANCAMENTO") + u(R"(
BEGIN
  IF (COALESCE(NEW.CHEQUE_RECEBIDO, 0) = 0) THEN
  BEGIN)") +
           chaves("NEW", "VDATA_LANCAMENTO") + u(R"(
  IF (VCONTROLA_FLUXO_CAIXA = '2') THEN
  BEGIN)") +
           tipo_baixa("OLD", "VOLD_TIPO_BAIXA") + tipo_baixa("NEW", "VNEW_TIPO_BAIXA") + u(R"(
    IF (NEW.CONTA <> OLD.CONTA OR NEW.VALOR_PAGO <> OLD.VALOR_PAGO
        OR VOLD_TIPO_BAIXA <> VNEW_TIPO_BAIXA
        OR COALESCE(NEW.TARIFA_RECEBER, 0) <> COALESCE(OLD.TARIFA_RECEBER, 0)) THEN
    BEGIN
      IF (VOLD_TIPO_BAIXA = 'Financeiro') THEN
      BEGIN)") +
           posta(true, "OLD", "Estorno ", false, ":VDATA_LANCAMENTO") + u(R"(
      END
      IF (VNEW_TIPO_BAIXA = 'Financeiro') THEN
      BEGIN)") +
           posta(true, "NEW", "Recto ", true, ":VDATA_LANCAMENTO") + u(R"(
      END
    END
  END
  END
END)");
}

// The title of a deleted cheque settlement gets back what the settlement had taken off it.
QString reabre_titulo(bool receber) {
    QString t = receber ? u(R"(
    UPDATE MOV_CONTAS_RECEBER T
       SET SALDO = UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + COALESCE(OLD.VALOR_PAGO, 0)
                   - COALESCE(OLD.JUROS_PAGO, 0) + COALESCE(OLD.DESCONTO_CONCEDIDO, 0), 2),
           SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, 0) + COALESCE(OLD.VALOR_PAGO, 0)
                   - COALESCE(OLD.JUROS_PAGO, 0) + COALESCE(OLD.DESCONTO_CONCEDIDO, 0), 2),
           ENTRADA = '1',
           A_VISTA = '1',
           ULTIMA_DATA_PAGAMENTO = (SELECT MAX(I.DATA_PAGAMENTO) FROM MOV_IT_CONTAS_RECEBER I
              WHERE I.EMPRESA = T.EMPRESA AND I.CAIXA = T.CAIXA AND I.DOCUMENTO = T.DOCUMENTO
                AND I.CLIENTE = T.CLIENTE AND I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE
                AND I.PARCELA = T.PARCELA)
     WHERE EMPRESA = OLD.EMPRESA AND CAIXA = OLD.CAIXA AND DOCUMENTO = OLD.DOCUMENTO
       AND CLIENTE = OLD.CLIENTE AND NUMERO = OLD.NUMERO AND SERIE = OLD.SERIE
       AND PARCELA = OLD.PARCELA;)")
                        : u(R"(
    UPDATE MOV_CONTAS_PAGAR T
       SET SALDO = UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + COALESCE(OLD.VALOR_PAGO, 0)
                   - COALESCE(OLD.JUROS_PAGO, 0) + COALESCE(OLD.DESCONTO_CONCEDIDO, 0), 2),
           SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO_LIQUIDO, 0) + COALESCE(OLD.VALOR_PAGO, 0)
                   - COALESCE(OLD.JUROS_PAGO, 0) + COALESCE(OLD.DESCONTO_CONCEDIDO, 0), 2),
           ULTIMA_DATA_PAGAMENTO = (SELECT MAX(I.DATA_PAGAMENTO) FROM MOV_IT_CONTAS_PAGAR I
              WHERE I.EMPRESA = T.EMPRESA AND I.DOCUMENTO = T.DOCUMENTO
                AND I.FORNECEDOR = T.FORNECEDOR AND I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE
                AND I.PARCELA = T.PARCELA)
     WHERE EMPRESA = OLD.EMPRESA AND DOCUMENTO = OLD.DOCUMENTO AND FORNECEDOR = OLD.FORNECEDOR
       AND NUMERO = OLD.NUMERO AND SERIE = OLD.SERIE AND PARCELA = OLD.PARCELA;)");
    return t;
}

QString exclusao(bool receber) {
    const char* semcheque = receber ? "COALESCE(OLD.CHEQUE_RECEBIDO, 0) = 0"
                                    : "COALESCE(OLD.CHEQUE_EMITIDO, 0) = 0 AND "
                                      "COALESCE(OLD.CHEQUE_RECEBIDO, 0) = 0";
    const char* comcheque =
        receber ? "COALESCE(OLD.CHEQUE_RECEBIDO, 0) <> 0" : "COALESCE(OLD.CHEQUE_EMITIDO, 0) <> 0";
    const char* data = receber ? "VDATA_ESTORNO" : "VDATA_LANCAMENTO";
    return cabecalho(receber ? "MOV_IT_CONTAS_RECEBER_04" : "MOV_IT_CONTAS_PAGAR_04",
                     receber ? "MOV_IT_CONTAS_RECEBER" : "MOV_IT_CONTAS_PAGAR", "DELETE") +
           declaracoes(receber, false, data) + u("\nBEGIN\n  IF (") + QLatin1String(semcheque) +
           u(") THEN\n  BEGIN") + chaves("OLD", data) +
           u("\n  IF (VCONTROLA_FLUXO_CAIXA = '2') THEN\n  BEGIN") +
           tipo_baixa("OLD", "VTIPO_BAIXA") +
           u("\n    IF (VTIPO_BAIXA = 'Financeiro') THEN\n    BEGIN") +
           posta(receber, "OLD", "Estorno ", !receber, (std::string(":") + data).c_str()) +
           u("\n    END\n  END\n  END\n  IF (") + QLatin1String(comcheque) + u(") THEN\n  BEGIN") +
           reabre_titulo(receber) + u("\n  END\nEND");
}

}  // namespace

std::vector<Objeto> objetos_extrato() {
    return {
        {QStringLiteral("CAD_IT_CONTA_01"), true, 0, conta_01()},
        {QStringLiteral("PRO_CAD_IT_CONTA_RECALC_SALDO"), false, 2, recalcula_saldo()},
        {QStringLiteral("CAD_IT_CONTA_02"), true, 1, u(kConta02)},
        {QStringLiteral("MOV_TRANSF_ENTRE_CONTAS_01"), true, 52, u(kTransf01)},
        {QStringLiteral("MOV_IT_CONTAS_PAGAR_02"), true, 23, insercao(false)},
        {QStringLiteral("MOV_IT_CONTAS_PAGAR_03"), true, 24, pagar_03()},
        {QStringLiteral("MOV_IT_CONTAS_PAGAR_04"), true, 25, exclusao(false)},
        {QStringLiteral("MOV_IT_CONTAS_RECEBER_02"), true, 26, insercao(true)},
        {QStringLiteral("MOV_IT_CONTAS_RECEBER_03"), true, 27, receber_03()},
        {QStringLiteral("MOV_IT_CONTAS_RECEBER_04"), true, 28, exclusao(true)},
    };
}

}  // namespace zx::logica
