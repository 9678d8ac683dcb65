// The supplier payment screen, which takes over the users' rights on the payables payment
// screen, the product's outgoing and incoming CFOPs and the sales-order contact switches.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

#include "common/metadados_banco.h"
#include "common/privilegios.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

namespace {

Unidade chave_cfop(const char* coluna) {
    const QString c = QStringLiteral("EMPRESA, ") + QString::fromLatin1(coluna);
    return Unidade::chamada([c](MotorAtualizacao& m) {
        m.adiciona_chave_estrangeira(c, QStringLiteral("CAD_PRODUTO"),
                                     QStringLiteral("EMPRESA, CADASTRO"),
                                     QStringLiteral("CAD_NATUREZA_OPERACAO"));
        return true;
    });
}

// A row of that name with a positive code, as registra_tela_sistema counts one. A lookup that
// fails counts as registered: nothing is moved on a guess.
bool tela_registrada(MotorAtualizacao& m, const QString& nome) {
    try {
        return busca_codigo_tela(m.principal(), nome) > 0;
    } catch (const std::exception&) {
        return true;
    }
}

// The person change history grows from 60 to 80; its trigger is dropped and installed again.
bool amplia_historico_pessoa(MotorAtualizacao& m) {
    if (obtem_tamanho_campo(m.principal(), QStringLiteral("CONTEUDO_CAMPO_ANTERIOR"),
                            QStringLiteral("CAD_IT_PESSOA_ALTERACAO")) != 60) {
        return true;
    }
    m.exclui_trigger_existente(QStringLiteral("CAD_PESSOA_01"));
    const bool ok = m.altera_tipo_campo(QStringLiteral("CONTEUDO_CAMPO_ANTERIOR"),
                                        QStringLiteral("CAD_IT_PESSOA_ALTERACAO"),
                                        QStringLiteral("VARCHAR"), QStringLiteral("80"));
    cria_trigger_cad_pessoa_01(m);
    return ok;
}

}  // namespace

void atualiza_banco_2017_07_privilegios_cfop(MotorAtualizacao& m) {
    m.executa_lote({
        // What follows belongs to the run that registers the screen: registra_tela_sistema
        // also succeeds on a screen already there, and a later run would move the rights
        // granted since on the old screen.
        Unidade::chamada(
            [](MotorAtualizacao& m) {
                const bool havia = tela_registrada(m, QStringLiteral("frmmov_contas_pagar_fornecedor"));
                return m.registra_tela_sistema(QStringLiteral("frmmov_contas_pagar_fornecedor"),
                                               QStringLiteral("BAIXA CONTAS PAGAR (FORNECEDOR)"), 4,
                                               3, false, false, QStringLiteral("Retaguarda")) &&
                       !havia;
            },
            {
                sql("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'BAIXA CONTAS PAGAR (FILTRO)'\n"
                    " WHERE NOME = 'frmmov_contas_pagar'"),
                // The old screen's rights go only once they stand on the new one.
                comando_sql(
                    "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA,\n"
                    "  PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                    "USA_SENHA_PREVENCAO_ALTERACAO)\n"
                    "SELECT P.EMPRESA, P.USUARIO_SISTEMA,\n"
                    "       (SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                    "'frmmov_contas_pagar_fornecedor'),\n"
                    "       P.PERMITE_CONSULTAR, P.PERMITE_GRAVAR, P.PERMITE_EXCLUIR, "
                    "P.USA_SENHA_PREVENCAO_ALTERACAO\n"
                    "  FROM CAD_PRIVILEGIO_ACESSO P\n"
                    " WHERE P.TELA_SISTEMA = (SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                    "'frmmov_contas_pagar')",
                    {comando_sql("DELETE FROM CAD_PRIVILEGIO_ACESSO\n"
                                 " WHERE TELA_SISTEMA = (SELECT CADASTRO FROM CAD_TELA_SISTEMA "
                                 "WHERE NOME = 'frmmov_contas_pagar')")}),
            }),
        campo("CAD_PRODUTO", "CFOP_SAIDA", "VARCHAR", "8", "", false, {chave_cfop("CFOP_SAIDA")}),
        campo("CAD_PRODUTO", "CFOP_ENTRADA", "VARCHAR", "8", "", false,
              {chave_cfop("CFOP_ENTRADA")}),
        tela("frmcons_historico_equipamento", "HISTORICO DOS EQUIPAMENTOS", 3, 2),
        Unidade::chamada(cria_trigger_mov_nota_fiscal_compra_02),
        Unidade::chamada(amplia_historico_pessoa),
        tela("frmrel_venda_por_fornecedor", "RELATORIO VENDAS POR FORNECEDOR", 3, 4),
        campo("CAD_EMPRESA", "EXIBE_ESTOQUE_PRODUTO_PV", "VARCHAR", "1", "1", true,
              {atualiza("CAD_EMPRESA", "EXIBE_ESTOQUE_PRODUTO_PV", "1")}),
        campo("CAD_PESSOA", "CLI_CONTATO", "VARCHAR", "20", "", false),
        campo("CAD_EMPRESA", "UTILIZA_CONTATO_CLIENTE_PV", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_CONTATO_CLIENTE_PV", "1")}),
        campo("CAD_CONTA", "ENDERECO_BOLETO", "VARCHAR", "60", "", false),
        campo("CAD_CONTA", "CIDADE_BOLETO", "INTEGER", "", "", false),
    });
}

}  // namespace zx
