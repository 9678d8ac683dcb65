/*
 * Sends the trigger and procedure statements of the account statements, cheques, settlements and
 * expenses to a database that is being updated. One static catalogue holds the texts, and the
 * public functions pick entries from it by object name through instala().
 * registra_instaladores_financeiro() hands the catalogue to the update registry and adds three
 * dated steps that install groups of these objects again. The balance procedure has an order to
 * keep: indexes first, then the procedure, then the trigger that calls it.
 */
#include "database/server_logic/instaladores_financeiro.h"

#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos_financeiro.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// Built on the first call and shared by the installers, the registration and the name and text
// lookups, so these work from the same texts. Initialisation of a function-local static runs once
// even when first calls overlap.
const logica::Catalogo& catalogo() {
    static const logica::Catalogo c{logica::objetos_extrato(), logica::objetos_cheques(),
                                    logica::objetos_procedures_cheques(),
                                    logica::objetos_procedures_cheques_emitidos(), logica::objetos_despesas(),
                                    logica::objetos_listagens_financeiro()};
    return c;
}

// The name must be spelled as the catalogue has it: it is a plain string, so a typing slip
// compiles and shows up at run time.
bool instala(MotorAtualizacao& m, const char* nome) {
    return catalogo().instala(m, nome);
}

// The balance walks read the statement by date and number both ways through the indexes the
// base schema gives the statement (without the descending ones each posting sorts the whole
// account). A database made before them gets them with the procedure.
void garante_indices_extrato(MotorAtualizacao& m) {
    // Done before the first index check, so that the checks and the index statements start with no
    // earlier change of the updater still pending.
    m.confirma_alteracoes_pendentes();
    for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
        if (t.nome != "CAD_IT_CONTA") {
            continue;
        }
        // ddl and t.indices are read with the same subscript: ddl[i] has to be the statement that
        // creates t.indices[i]. A change to the order or number of statements in ddlCriaIndices
        // breaks this pairing.
        const std::vector<std::string> ddl = schema::ddlCriaIndices(t);
        for (size_t i = 0; i < t.indices.size(); ++i) {
            // The check goes by table and index name, so a repeated run sends nothing for an index
            // that is there. An index of the same name over other columns also counts as present
            // and is left as it is.
            if (!verifica_indice_existe(m.principal(), QStringLiteral("CAD_IT_CONTA"),
                                        QString::fromStdString(t.indices[i].nome))) {
                // The outcome is not looked at here: the loop goes on to the next index, and the
                // caller goes on to the procedure.
                m.executa_comando_sql(QString::fromStdString(ddl[i]));
            }
        }
    }
}

// Switching on and switching off both walk this one array, so they touch the same triggers. A new
// settlement trigger that must be silenced with the others is added here once.
const char* const kTriggersReceber[] = {"MOV_IT_CONTAS_RECEBER_02", "MOV_IT_CONTAS_RECEBER_03",
                                        "MOV_IT_CONTAS_RECEBER_04"};

}  // namespace

bool cria_trigger_cad_it_conta_02(MotorAtualizacao& m) {
    return instala(m, "CAD_IT_CONTA_02");
}
bool cria_trigger_mov_transf_entre_contas_01(MotorAtualizacao& m) {
    return instala(m, "MOV_TRANSF_ENTRE_CONTAS_01");
}
bool cria_trigger_mov_it_contas_pagar_02(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_PAGAR_02");
}
bool cria_trigger_mov_it_contas_pagar_03(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_PAGAR_03");
}
bool cria_trigger_mov_it_contas_pagar_04(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_PAGAR_04");
}
bool cria_trigger_mov_it_contas_receber_02(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_RECEBER_02");
}
bool cria_trigger_mov_it_contas_receber_03(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_RECEBER_03");
}
bool cria_trigger_mov_it_contas_receber_04(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CONTAS_RECEBER_04");
}
bool cria_trigger_mov_cheque_emitido_01(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_EMITIDO_01");
}
bool cria_trigger_mov_cheque_recebido_01(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_01");
}
bool cria_trigger_mov_cheque_recebido_02(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_02");
}
bool cria_trigger_mov_cheque_recebido_03(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_03");
}
bool cria_trigger_mov_cheque_recebido_04(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_04");
}
bool cria_trigger_mov_cheque_recebido_05(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_05");
}
bool cria_trigger_mov_cheque_recebido_06(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_06");
}
bool cria_trigger_mov_cheque_recebido_07(MotorAtualizacao& m) {
    return instala(m, "MOV_CHEQUE_RECEBIDO_07");
}
bool cria_trigger_mov_despesa_02(MotorAtualizacao& m) {
    return instala(m, "MOV_DESPESA_02");
}
bool cria_procedure_pro_mov_contas_pagar(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_CONTAS_PAGAR");
}
// Takes the same path as the creating installers; the ALTER lies in the catalogue's text, so the
// procedure must have been created earlier.
bool altera_procedure_pro_mov_it_contas_receber(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_IT_CONTAS_RECEBER");
}
// The indexes come first because the walks in the procedure rely on them. The returned value
// speaks for the procedure alone and says nothing of the indexes.
bool cria_procedure_pro_cad_it_conta_recalc_saldo(MotorAtualizacao& m) {
    garante_indices_extrato(m);
    return instala(m, "PRO_CAD_IT_CONTA_RECALC_SALDO");
}

// The results are dropped, so a refused trigger does not keep the next ones from being sent, and
// the caller can't tell that it happened.
void cria_triggers_numeracao_financeiro(MotorAtualizacao& m) {
    instala(m, "CAD_IT_CONTA_01");
    instala(m, "MOV_IT_CHEQUE_RECEBIDO_01");
    instala(m, "CAD_IT_VEICULO_DESPESA_01");
}

// MOV_DESPESA_02 is left out of this group because it has an installer of its own,
// cria_trigger_mov_despesa_02.
void cria_triggers_despesa(MotorAtualizacao& m) {
    instala(m, "MOV_DESPESA_01");
    instala(m, "MOV_DESPESA_03");
}

void cria_procedures_cheque_recebido(MotorAtualizacao& m) {
    instala(m, "PRO_MOV_CHEQUE_RECEBIDO");
    instala(m, "PRO_SITUACAO_CHEQUE_RECEBIDO");
    instala(m, "PRO_MOV_FECHAMENTO_CONVENIO");
}

void cria_procedures_cheque_emitido(MotorAtualizacao& m) {
    instala(m, "PRO_MOV_IT_CONTAS_PAGAR");
    instala(m, "PRO_MOV_CHEQUE_EMITIDO");
    instala(m, "PRO_SITUACAO_CHEQUE_EMITIDO");
}

// Sends three statements, for MOV_IT_CONTAS_RECEBER_02, _03 and _04. It sets the state without
// reading the earlier one, so a trigger that was off before the matching desativa_ call ends up
// on.
void ativa_triggers_item_contas_receber(MotorAtualizacao& m) {
    for (const char* t : kTriggersReceber) {
        m.altera_situacao_trigger(QString::fromLatin1(t), QStringLiteral("Ativa"));
    }
}

// Nothing here switches the triggers back on: the caller has to run
// ativa_triggers_item_contas_receber afterwards, on its failure paths too.
void desativa_triggers_item_contas_receber(MotorAtualizacao& m) {
    for (const char* t : kTriggersReceber) {
        m.altera_situacao_trigger(QString::fromLatin1(t), QStringLiteral("Desativa"));
    }
}

namespace {

// A database updated before the balance walk could start at a given entry gets it, and the
// trigger that passes the entry, on its next update: the procedure first, the trigger calls it.
void instala_saldo_extrato(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    cria_procedure_pro_cad_it_conta_recalc_saldo(m);
    // The procedure is confirmed before the trigger is sent, since the trigger's statement refers
    // to it.
    m.confirma_alteracoes_pendentes();
    cria_trigger_cad_it_conta_02(m);
    m.confirma_alteracoes_pendentes();
}

// The confirmation before keeps earlier work apart from these triggers, and the one after leaves
// nothing pending for the next step.
void instala_regras_despesa(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    cria_triggers_despesa(m);
    m.confirma_alteracoes_pendentes();
}

void instala_procedures_cheque_emitido(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    cria_procedures_cheque_emitido(m);
    m.confirma_alteracoes_pendentes();
}

}  // namespace

// The recalculation procedure is registered with a callback of its own, so that its run from the
// recreation list also creates the statement's indexes; the catalogue entry alone would send just
// the procedure. The three steps share 2019/9 and carry the numbers 78, 86 and 94.
void registra_instaladores_financeiro(RegistroAtualizacao& registro) {
    catalogo().registra(registro, {{QStringLiteral("PRO_CAD_IT_CONTA_RECALC_SALDO"),
                                    [](MotorAtualizacao& m) {
                                        cria_procedure_pro_cad_it_conta_recalc_saldo(m);
                                    }}});
    // Behind the newest month's gate: it runs on every update and on a new installation.
    registro.registra_passo(
        {2019, 9, 78, QStringLiteral("instala_saldo_extrato"), instala_saldo_extrato});
    // No earlier step wrote the payable payment and own-cheque listings the windows read.
    registro.registra_passo({2019, 9, 86, QStringLiteral("instala_procedures_cheque_emitido"),
                             instala_procedures_cheque_emitido});
    // No step wrote the cost copy of a new expense nor what a deleted one takes with it.
    registro.registra_passo(
        {2019, 9, 94, QStringLiteral("instala_regras_despesa"), instala_regras_despesa});
}

QStringList objetos_financeiro() {
    return catalogo().nomes();
}

// Gives the text without sending it, so a caller can inspect or compare a statement with no
// database at hand.
QString texto_objeto_financeiro(const QString& nome) {
    return catalogo().texto(nome);
}

}  // namespace zx
