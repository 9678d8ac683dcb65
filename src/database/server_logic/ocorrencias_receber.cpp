/*
 * Holds one selectable procedure that lists the occurrences of a single instalment in SEQ order,
 * and installs it by name. Its seven key columns are compared with "=", so a null in any of those
 * parameters gives no rows. The LEFT JOIN keeps an occurrence whose type has no record, with a
 * null description. The object list and the installer draw on the same entry.
 */
#include "database/server_logic/ocorrencias_receber.h"

#include "database/server_logic/catalogo.h"
#include "database/updater/motor_atualizacao.h"

namespace zx {
namespace {

// The series travels as text, as the title stores it. An unknown event word lists nothing.
const char* const kOcorrencias = R"(CREATE OR ALTER PROCEDURE PRO_MOV_IT_RECEBER_OCORRENCIA (
  E_EVENTO VARCHAR(20),
  E_EMPRESA INTEGER,
  E_CAIXA VARCHAR(3),
  E_DOCUMENTO VARCHAR(2),
  E_CLIENTE INTEGER,
  E_NUMERO INTEGER,
  E_SERIE VARCHAR(10),
  E_PARCELA INTEGER)
RETURNS (
  EMPRESA INTEGER,
  CAIXA VARCHAR(3),
  DOCUMENTO VARCHAR(2),
  CLIENTE INTEGER,
  NUMERO INTEGER,
  SERIE VARCHAR(10),
  PARCELA INTEGER,
  SEQ INTEGER,
  DATA DATE,
  VALOR DOUBLE PRECISION,
  OCORRENCIA_TITULO INTEGER,
  DESCRICAO_OCORRENCIA_TITULO VARCHAR(50),
  OBSERVACAO VARCHAR(80))
AS
BEGIN
  IF (E_EVENTO = 'Select') THEN
    FOR SELECT O.EMPRESA, O.CAIXA, O.DOCUMENTO, O.CLIENTE, O.NUMERO, O.SERIE, O.PARCELA, O.SEQ,
               O.DATA, O.VALOR, O.OCORRENCIA_TITULO, T.DESCRICAO, O.OBSERVACAO
          FROM MOV_IT_RECEBER_OCORRENCIA O
          LEFT JOIN CAD_OCORRENCIA_TITULO T
            ON T.EMPRESA = O.EMPRESA AND T.CADASTRO = O.OCORRENCIA_TITULO
         WHERE O.EMPRESA = :E_EMPRESA
           AND O.CAIXA = :E_CAIXA
           AND O.DOCUMENTO = :E_DOCUMENTO
           AND O.CLIENTE = :E_CLIENTE
           AND O.NUMERO = :E_NUMERO
           AND O.SERIE = :E_SERIE
           AND O.PARCELA = :E_PARCELA
         ORDER BY O.SEQ
          INTO :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA, :SEQ,
               :DATA, :VALOR, :OCORRENCIA_TITULO, :DESCRICAO_OCORRENCIA_TITULO, :OBSERVACAO
    DO
      SUSPEND;
END)";

// Built on the first call and kept, so it does not depend on the order in which the program's
// static objects are set up.
const logica::Catalogo& catalogo_ocorrencias_receber() {
    static const logica::Catalogo c{logica::objetos_ocorrencias_receber()};
    return c;
}

}  // namespace

std::vector<logica::Objeto> logica::objetos_ocorrencias_receber() {
    // The false marks a procedure; the trigger entries of the other catalogues carry true there.
    return {{QStringLiteral("PRO_MOV_IT_RECEBER_OCORRENCIA"), false, 0, u(kOcorrencias)}};
}

bool cria_procedure_pro_mov_it_receber_ocorrencia(MotorAtualizacao& m) {
    // The name has to match the entry's spelling above, since the catalogue is asked by name.
    return catalogo_ocorrencias_receber().instala(m, "PRO_MOV_IT_RECEBER_OCORRENCIA");
}

QStringList objetos_ocorrencias_receber() {
    return catalogo_ocorrencias_receber().nomes();
}

}  // namespace zx
