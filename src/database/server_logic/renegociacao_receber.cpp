/*
 * Undoes a renegotiation through two triggers fired by the deletion of its row: before it, the
 * consumed titles get their balances back; after it, the instalments it produced go. A title with
 * VALOR_RENEGOCIACAO_TITULO 150 returns with SALDO and SALDO_LIQUIDO 150, and only then are its
 * renegotiation values zeroed and its link cleared. The firing order comes from BEFORE and AFTER,
 * not from the installation.
 */
#include "database/server_logic/renegociacao_receber.h"

#include "database/server_logic/catalogo.h"
#include "database/updater/motor_atualizacao.h"

namespace zx {
namespace {

// The consumed titles come back with the balance they had and the company's ordinary
// situation; the link goes before the row does, since it is the row's key they point to.
const char* const kEstornaTitulos = R"(CREATE OR ALTER TRIGGER MOV_RENEGOCIACAO_TITULO_01 FOR MOV_RENEGOCIACAO_TITULO
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE VARIABLE V_SITUACAO INTEGER;
BEGIN
  SELECT SITUACAO_TITULO
    FROM CAD_EMPRESA
   WHERE CADASTRO = OLD.EMPRESA
    INTO :V_SITUACAO;
  UPDATE MOV_CONTAS_RECEBER
     SET SALDO = UDF_FORMAT_FLOAT(VALOR_RENEGOCIACAO_TITULO, 2),
         SALDO_LIQUIDO = UDF_FORMAT_FLOAT(VALOR_RENEGOCIACAO_TITULO, 2),
         NUMERO_RENEGOCIACAO_TITULO = NULL,
         VALOR_RENEGOCIACAO_TITULO = 0,
         JUROS_RENEGOCIACAO_TITULO = 0,
         SALDO_RENEGOCIACAO_TITULO = 0,
         SITUACAO_TITULO = :V_SITUACAO
   WHERE EMPRESA = OLD.EMPRESA
     AND NUMERO_RENEGOCIACAO_TITULO = OLD.NUMERO;
END)";

// No PARCELA in the condition, so all instalments go at once: deleting number 12 of client 7
// removes every 'RE'/'RE' title of that client numbered 12 in series '1'.
const char* const kExcluiParcelas = R"(CREATE OR ALTER TRIGGER MOV_RENEGOCIACAO_TITULO_02 FOR MOV_RENEGOCIACAO_TITULO
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM MOV_CONTAS_RECEBER
   WHERE EMPRESA = OLD.EMPRESA
     AND CAIXA = 'RE'
     AND DOCUMENTO = 'RE'
     AND CLIENTE = OLD.CLIENTE
     AND NUMERO = OLD.NUMERO
     AND SERIE = '1';
END)";

const logica::Catalogo& catalogo_renegociacao_receber() {
    static const logica::Catalogo c{logica::objetos_renegociacao_receber()};
    return c;
}

}  // namespace

std::vector<logica::Objeto> logica::objetos_renegociacao_receber() {
    return {{QStringLiteral("MOV_RENEGOCIACAO_TITULO_01"), true, 0, u(kEstornaTitulos)},
            {QStringLiteral("MOV_RENEGOCIACAO_TITULO_02"), true, 0, u(kExcluiParcelas)}};
}

bool cria_triggers_renegociacao_titulo(MotorAtualizacao& m) {
    const auto& c = catalogo_renegociacao_receber();
    // The && stops at the first refusal: if the trigger that restores titles is not installed, the
    // one that deletes instalments is not sent.
    return c.instala(m, "MOV_RENEGOCIACAO_TITULO_01") && c.instala(m, "MOV_RENEGOCIACAO_TITULO_02");
}

QStringList objetos_renegociacao_receber() {
    return catalogo_renegociacao_receber().nomes();
}

}  // namespace zx
