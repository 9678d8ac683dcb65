/*
 * Widens the columns that store sealed secrets, driven by one table of columns and the longest
 * text each one accepts. The same routine serves two databases: the main pass goes through the
 * whole table, the till pass only through the rows marked as copied there. Each pass is registered
 * as its own step, and both compare the present width with the needed one before altering
 * anything, so repeated runs change nothing more.
 */
#include "database/migrations/segredos_selados.h"

#include "common/metadados_banco.h"
#include "common/segredos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// The length is that of the text typed, not of the column; the column width is worked out from it
// at run time.
struct ColunaSegredo {
    const char* tabela;
    const char* coluna;
    int caracteres;     // the longest secret its entry takes
    bool frente_caixa;  // the till keeps a copy of the row
};

constexpr ColunaSegredo kColunas[] = {
    {"CAD_EMPRESA", "EMAIL_SENHA", 30, true},
    {"CAD_EMPRESA", "PASSWORD_NFSE", 50, true},
    {"CAD_EMPRESA", "EMAIL_NFE_SENHA", 20, true},
    {"CAD_EMPRESA", "EMAIL_XML_SENHA", 20, true},
    {"CAD_EMPRESA", "EMAIL_NOTFIS_SENHA", 20, true},
    {"CAD_EMPRESA", "FTP_XML_SENHA", 20, true},
    {"CAD_EMPRESA", "FTP_PRODUTO_SENHA", 20, true},
    {"CAD_EMPRESA", "API_FORNECEDOR_TOKEN", 40, true},
    {"CAD_EMPRESA", "API_FORNECEDOR_PRIVATE_KEY", 50, true},
    {"CAD_EMPRESA", "SENHA_MYSQL_SITE", 50, true},
    {"CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", 50, true},
    {"CAD_FRENTE_CAIXA", "CAPPTA_CHAVE", 50, true},
    {"PARAMETRO_SISTEMA", "SENHA_FTP", 18, false},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "SENHA", 50, false},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "PROXY_SENHA", 20, false},
    {"CAD_PESSOA", "SENHA_BASE_REPRESENTACAO", 50, false},
};

void alarga(MotorAtualizacao& m, bool frente_caixa) {
    // The main database is a reference and so is always there, while the till's pointer may be
    // null; that pass then ends before touching anything.
    db::Connection* banco = frente_caixa ? m.frente_caixa() : &m.principal();
    if (!banco) {
        return;
    }
    // Firebird carries out DDL at commit, so what earlier steps left pending is confirmed before
    // any width is read.
    m.confirma_alteracoes_pendentes();
    for (const ColunaSegredo& c : kColunas) {
        if (frente_caixa && !c.frente_caixa) {
            continue;
        }
        const QString tabela = QString::fromLatin1(c.tabela),
                      coluna = QString::fromLatin1(c.coluna);
        const int tamanho = tamanho_segredo_selado(c.caracteres);
        // 0: a database whose earlier step did not make the column.
        const int atual = obtem_tamanho_campo(*banco, coluna, tabela);
        // With a needed width of 60, a column of 30 is altered, while one of 60 or 80 stays and a
        // missing one, read as 0, is passed over.
        if (atual > 0 && atual < tamanho) {
            m.altera_tipo_campo(coluna, tabela, QStringLiteral("VARCHAR"), QString::number(tamanho),
                                frente_caixa);
        }
    }
    m.confirma_alteracoes_pendentes();
}

}  // namespace

void alarga_colunas_segredos(MotorAtualizacao& m) {
    alarga(m, false);
}

void alarga_colunas_segredos_frente_caixa(MotorAtualizacao& m) {
    alarga(m, true);
}

void registra_passo_segredos_selados(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: they run on every update and act only on a narrow column.
    registro.registra_passo(
        {2019, 9, 5, QStringLiteral("alarga_colunas_segredos"), alarga_colunas_segredos});
    // The till pass goes in through the separate call for till steps, with a place of its own.
    registro.registra_passo_frente_caixa({2019, 9, 2,
                                          QStringLiteral("alarga_colunas_segredos_frente_caixa"),
                                          alarga_colunas_segredos_frente_caixa});
}

}  // namespace zx
