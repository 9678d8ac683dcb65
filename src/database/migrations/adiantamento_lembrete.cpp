// Advance receipts and reminders with their screens, the tax-burden rates of fiscal
// classifications and products, the BNDES card settings and the software house's contacts.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

#include "common/metadados_banco.h"
#include "common/software_house.h"
#include "common/verificacao_firebird.h"
#include "database/server_logic/instaladores_servicos.h"

namespace zx {

using namespace migracao;

namespace {


// The equipment description grows from 50 to 80. The service-order trigger that reads it is
// dropped and installed again with the order triggers switched off meanwhile; without its
// installer in this build nothing is touched, so the trigger is never lost.
bool amplia_descricao_equipamento(MotorAtualizacao& m) {
    // The width doubles as the mark of work still to do: only a column of exactly 50 is changed.
    // After a successful run it measures 80, and the next run leaves here at once with true,
    // without touching the triggers.
    if (obtem_tamanho_campo(m.principal(), QStringLiteral("DESCRICAO"),
                            QStringLiteral("CAD_EQUIPAMENTO")) != 50) {
        return true;
    }
    // The installer is fetched before anything is dropped, because it is the only means here of
    // putting the trigger back. Moving this lookup below the drop would open a way to leave the
    // database without MOV_ORDEM_SERVICO_02.
    const auto instala = m.instalador(QStringLiteral("cria_trigger_mov_ordem_servico_02"));
    if (!instala) {
        return false;
    }
    // Firebird records which columns a trigger uses and guards them against changes, so the
    // trigger has to be gone before the column is altered.
    m.exclui_trigger_existente(QStringLiteral("MOV_ORDEM_SERVICO_02"));
    // The history listing comes back with the procedure list at the end of the run.
    if (m.instalador(QStringLiteral("cria_procedure_pro_hist_ordem_servico"))) {
        // Dropped under the same rule as the trigger: only when its installer is known, so that
        // something can create it again. Unlike the trigger, it is not reinstalled in this
        // function, and stays absent until the procedure list is run.
        m.exclui_procedure_existente(QStringLiteral("PRO_HIST_ORDEM_SERVICO"));
    }
    // From here to the matching ativa_triggers_ordem_servico there is no early return, and none
    // should be added: leaving in between would keep the order triggers switched off.
    desativa_triggers_ordem_servico(m);
    // The outcome is kept rather than acted on, since the trigger must be reinstalled and the
    // others switched on again whether or not the column could be widened.
    const bool ok =
        m.altera_tipo_campo(QStringLiteral("DESCRICAO"), QStringLiteral("CAD_EQUIPAMENTO"),
                            QStringLiteral("VARCHAR"), QStringLiteral("80"));
    // Runs after the alteration, so the new trigger is compiled against the column as it now
    // stands, and before the order triggers are switched on again.
    instala(m);
    ativa_triggers_ordem_servico(m);
    // Reports the widening alone. The results of the trigger work are not part of the answer.
    return ok;
}

}  // namespace

// Runs the batch in the order it is written, and that order carries meaning. The equipment column
// comes first, as a call to the function above. Generators, screens, keys and fills belonging to a
// new table or column are nested in its entry, because they name something that does not exist
// before it. UTILIZA_SENHA_PRECO_MINIMO is the exception to the nesting: its fill is an entry of
// its own right after the column, so it must stay below it.
void atualiza_banco_2017_07_adiantamento_lembrete(MotorAtualizacao& m) {
    // The support e-mail and telephone are passed as pointers into temporary byte arrays. C++
    // keeps those alive until the end of this whole statement, so they hold while the batch runs;
    // building the list in a separate variable first would leave them dangling. In two-part keys
    // the columns pair by position: CADASTRO of CAD_EMPRESA answers to EMPRESA of
    // CAD_FORMA_PAGAMENTO, which ties a company to its own payment forms. CAD_LEMBRETE declares no
    // foreign keys, so the database does not check its USUARIO or CLIENTE.
    m.executa_lote({
        Unidade::chamada(amplia_descricao_equipamento),
        campo("MOV_PEDIDO_COMPRA", "TRANSPORTADORA", "INTEGER", "", "", false),
        campo("CAD_EMPRESA", "EMAIL_NFE_COMPRA", "VARCHAR", "60", "", false),
        campo("CAD_SOFTWARE_HOUSE", "EMAIL", "VARCHAR", "60", "", false,
              {atualiza("CAD_SOFTWARE_HOUSE", "EMAIL", email_suporte_tecnico.toUtf8().constData())}),
        campo("CAD_SOFTWARE_HOUSE", "HOME_PAGE", "VARCHAR", "60", "", false,
              {atualiza("CAD_SOFTWARE_HOUSE", "HOME_PAGE", kSoftwareHouse.home_page)}),
        cria_tabela("CREATE TABLE MOV_ADIANTAMENTO_RECEBIMENTO (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  NUMERO INTEGER NOT NULL,\n"
                    "  EMISSAO DATE NOT NULL,\n"
                    "  CLIENTE INTEGER NOT NULL,\n"
                    "  CONTA_ADIANTAMENTO INTEGER NOT NULL,\n"
                    "  CONTA_DEPOSITO INTEGER NOT NULL,\n"
                    "  VALOR DOUBLE PRECISION DEFAULT 0 NOT NULL,\n"
                    "  HISTORICO VARCHAR(100),\n"
                    "  STATUS VARCHAR(12) NOT NULL,\n"
                    "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
                    "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_ADIANTAMENTO) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  FOREIGN KEY (EMPRESA, CONTA_DEPOSITO) REFERENCES CAD_CONTA (EMPRESA, "
                    "CADASTRO),\n"
                    "  PRIMARY KEY (EMPRESA, NUMERO))",
                    {gerador("MOV_ADIANTAMENTO_RECTO_001"), gerador("MOV_ADIANTAMENTO_RECTO_002"),
                     tela("frmmov_adiantamento_recebimento", "ADIANTAMENTO DE RECEBIMENTO", 4, 3)}),
        // Required, with no value for the receipts already stored: filled with 0 they would
        // name no instruction and refuse the key. The key comes first; NOT NULL follows and
        // stands where no old receipt is left without an instruction (logged otherwise).
        campo("MOV_RECIBO", "INSTRUCAO_COBRANCA", "INTEGER", "", "", false,
              {chave("EMPRESA, INSTRUCAO_COBRANCA", "MOV_RECIBO", "EMPRESA, CADASTRO",
                     "CAD_INSTRUCAO_COBRANCA"),
               sql("ALTER TABLE MOV_RECIBO ALTER INSTRUCAO_COBRANCA SET NOT NULL")}),
        tela("frmrel_nota_fiscal_compra_custo_detalhado", "RELATORIO NOTA FISCAL COMPRA CUSTO", 2,
             4),
        campo("CAD_PRODUTO", "ESPECIFICACAO_TECNICA", "VARCHAR", "50", "", false),
        campo("CAD_GRUPO_PRODUTO", "PERCENTUAL_COMISSAO", "DOUBLE PRECISION", "", "0", false,
              {atualiza("CAD_GRUPO_PRODUTO", "PERCENTUAL_COMISSAO", "0")}),
        campo("CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_NACIONAL", "DOUBLE PRECISION", "", "0",
              false),
        campo("CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION", "",
              "0", false),
        campo("CAD_PRODUTO", "ALIQUOTA_IMPOSTO_NACIONAL", "DOUBLE PRECISION", "", "0", false),
        campo("CAD_PRODUTO", "ALIQUOTA_IMPOSTO_IMPORTACAO", "DOUBLE PRECISION", "", "0", false),
        campo("CAD_CLASSIFICACAO_FISCAL", "EXCESSAO_FISCAL", "INTEGER", "", "", false),
        campo("MOV_NOTA_FISCAL_VENDA", "NOTA_VENDA_CONSUMIDOR_FINAL", "VARCHAR", "1", "1", false),
        campo("CAD_CLASSIFICACAO_FISCAL", "CLASSIFICACAO_IMPORTADA", "VARCHAR", "1", "1", false),
        sql("UPDATE CAD_CLASSIFICACAO_FISCAL SET INATIVO = '2' WHERE CADASTRO = '9999.99.99'"),
        exclui_coluna("CAD_EMPRESA", "PERMITE_ALTERAR_PRECO_VENDA_PV"),
        exclui_coluna("CAD_EMPRESA", "PERMITE_ALTERAR_PRECO_VENDA_OS"),
        campo("CAD_CLASSIFICACAO_FISCAL", "VERSAO_IBPT", "VARCHAR", "10", "", false),
        campo("CAD_CLASSIFICACAO_FISCAL", "TABELA", "INTEGER", "", "", false),
        exclui_coluna("CAD_EMPRESA", "USA_CF_ORDEM_SERVICO"),
        campo("CAD_EMPRESA", "UTILIZA_COMPRA_CARTAO_BNDES", "VARCHAR", "1", "1", true,
              {atualiza("CAD_EMPRESA", "UTILIZA_COMPRA_CARTAO_BNDES", "1")}),
        campo("CAD_EMPRESA", "FORNECEDOR_CARTAO_BNDES", "INTEGER", "", "", false,
              {chave("FORNECEDOR_CARTAO_BNDES", "CAD_EMPRESA", "CADASTRO", "CAD_PESSOA")}),
        campo("CAD_EMPRESA", "FORMA_PAGTO_CARTAO_BNDES_AVIST", "INTEGER", "", "", false,
              {chave("CADASTRO, FORMA_PAGTO_CARTAO_BNDES_AVIST", "CAD_EMPRESA", "EMPRESA, CADASTRO",
                     "CAD_FORMA_PAGAMENTO")}),
        campo("CAD_EMPRESA", "DIA_VENCTO_CARTAO_BNDES", "INTEGER", "", "", false),
        campo("MOV_CONTAS_PAGAR", "NAO_GERA_FLUXO_FINANCEIRO", "VARCHAR", "1", "1", false,
              {atualiza("MOV_CONTAS_PAGAR", "NAO_GERA_FLUXO_FINANCEIRO", "1")}),
        campo(
            "MOV_NOTA_FISCAL_COMPRA", "FORNECEDOR_CARTAO_BNDES", "INTEGER", "", "", false,
            {chave("FORNECEDOR_CARTAO_BNDES", "MOV_NOTA_FISCAL_COMPRA", "CADASTRO", "CAD_PESSOA")}),
        atualiza("CAD_SOFTWARE_HOUSE", "FONE", fone_suporte_tecnico.toUtf8().constData()),
        campo("CAD_EMPRESA", "UTILIZA_SENHA_PRECO_MINIMO", "VARCHAR", "1", "", false),
        atualiza("CAD_EMPRESA", "UTILIZA_SENHA_PRECO_MINIMO", "1"),
        cria_tabela("CREATE TABLE CAD_LEMBRETE (\n"
                    "  EMPRESA INTEGER NOT NULL,\n"
                    "  CADASTRO INTEGER NOT NULL,\n"
                    "  USUARIO INTEGER,\n"
                    "  EMISSAO DATE,\n"
                    "  CLIENTE INTEGER,\n"
                    "  FONE_CONTATO VARCHAR(13),\n"
                    "  DATA_AGENDAMENTO DATE,\n"
                    "  DESCRICAO VARCHAR(100),\n"
                    "  DETALHAMENTO BLOB SUB_TYPE 1 SEGMENT SIZE 240,\n"
                    "  STATUS VARCHAR(10),\n"
                    "  PRIMARY KEY (EMPRESA, CADASTRO))",
                    {tela("frmcad_lembrete", "CADASTRO LEMBRETES", 1, 1),
                     gerador("CAD_LEMBRETE_001"), gerador("CAD_LEMBRETE_002")}),
        tela("frmrel_movimentacao_caixa", "RELATORIO MOVIMENTACAO CAIXA", 4, 4),
    });
}

}  // namespace zx
