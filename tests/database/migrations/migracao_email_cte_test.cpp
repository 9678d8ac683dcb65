#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace zx {
namespace {

using test::compara;
using test::conjunto;
using test::falhas;

// Statements of the two steps that fail by design on a database brought through every step
// before them, known by their first line (and the second when the first only names the table).
const char* const kFalhasPrimeiraExecucao[] = {
    // The current sales-order history reads MOV_PEDIDO_VENDA.FORNECEDOR, which a 2019 step adds;
    // the contact widening reinstalls it only once, so the second run does not try again.
    "CREATE OR ALTER PROCEDURE PRO_HIST_PEDIDO_VENDA (",
};

// First-run failures that do not come back.
const char* const kSoNaPrimeiraExecucao[] = {
    "CREATE OR ALTER PROCEDURE PRO_HIST_PEDIDO_VENDA (",
};

const char* const kTabelas[] = {
    "CAD_EMAIL_CONFIGURACAO_CONTA", "MOV_EMAIL", "MOV_IT_EMAIL_ANEXO", "MOV_IT_EMAIL_DESTINATARIO",
    "CAD_REGISTRO_TELA_FAVORITO",
};

const char* const kGeradores[] = {
    "CAD_EMAIL_CONFIGURACAO_CONTA",
    "MOV_EMAIL_001",
    "MOV_EMAIL_002",
};

const char* const kTriggers[] = {
    "MOV_EMAIL_01",
};

const char* const kProcedures[] = {
    "PRO_MOV_CUPOM_CONDICAO_PAGTO",
};

// Table and the number of foreign keys it ends with.
const std::pair<const char*, int> kChavesEstrangeiras[] = {
    {"MOV_EMAIL", 2},
    {"MOV_IT_EMAIL_ANEXO", 2},
    {"MOV_IT_EMAIL_DESTINATARIO", 2},
    {"CAD_REGISTRO_TELA_FAVORITO", 3},
};

// Column, and whether it ends NOT NULL.
const std::tuple<const char*, const char*, bool> kColunas[] = {
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "USA_AUTENTICACAO", true},
    {"CAD_EMAIL_CONFIGURACAO_CONTA", "NOME", false},
    {"MOV_IT_EMAIL_DESTINATARIO", "EMAIL_ENVIADO", true},
    {"CAD_REGISTRO_TELA_FAVORITO", "FAVORITO", true},
    {"MOV_IT_PEDIDO_COMPRA", "ITEM_CANCELADO", true},
    {"MOV_ORDEM_SERVICO", "HORA_EMISSAO_ORDEM_SERVICO", false},
    {"MOV_ORDEM_SERVICO", "TIPO_GARANTIA", false},
    {"CAD_USUARIO_SISTEMA", "USA_MENU_ACESSO_FAVORITO", false},
    {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "VALOR_ORIGINAL", false},
    {"MOV_IT_PEDIDO_VENDA", "REFERENCIA", false},
    {"MOV_IT_CUPOM_FISCAL", "REFERENCIA_PRODUTO", false},
    {"MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO", false},
    {"CAD_EMPRESA", "NAO_ALTERA_PV_ORCAMENTO", false},
    {"CAD_EMPRESA", "MODALIDADE_FRETE_NFE", false},
};

const char* const kTelas[] = {
    "frmcad_email_configuracao_conta",
    "frmmov_email",
    "frmmov_boleto_retorno",
    "frmmov_email_gerenciamento",
};

class MigracaoEmailCteTest : public test::CadeiaAtualizacaoTest {
protected:
    MigracaoEmailCteTest() : CadeiaAtualizacaoTest({2017, 7, 36}) {}
    QString roda_passos() { return roda({2017, 7, 36}, {2017, 7, 37}); }

    int conta(const QString& sql) { return valor(sql).toInt(); }
    int chaves_estrangeiras(const char* tabela) {
        return conta(
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE "
                           "RDB$RELATION_NAME = '%1' AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
                .arg(QLatin1String(tabela)));
    }
    QString trigger_inativo(const char* nome) {
        return valor(
            QStringLiteral(
                "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                .arg(QLatin1String(nome)));
    }
    void empresa(int codigo, const char* usa_referencia) {
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, USA_REFERENCIA_COMPRA_VENDA) "
                               "VALUES (%1, '%2')")
                    .arg(codigo)
                    .arg(QLatin1String(usa_referencia)));
    }
};

TEST_F(MigracaoEmailCteTest, AFullRunCreatesEveryObjectAndASecondRunAddsOnlyExpectedFailures) {
    compara(falhas(roda_passos()), conjunto(kFalhasPrimeiraExecucao));
    for (const char* t : kTabelas) {
        EXPECT_TRUE(verifica_tabela_existe(db(), t)) << t;
    }
    for (const char* g : kGeradores) {
        EXPECT_TRUE(verifica_gerador_existe(db(), g)) << g;
    }
    for (const char* t : kTriggers) {
        EXPECT_EQ(trigger_inativo(t), "0") << t;
    }
    for (const char* p : kProcedures) {
        EXPECT_EQ(conta(QStringLiteral(
                            "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                            .arg(QLatin1String(p))),
                  1)
            << p;
    }
    for (const auto& [t, n] : kChavesEstrangeiras) {
        EXPECT_EQ(chaves_estrangeiras(t), n) << t;
    }
    for (const auto& [t, c, obrigatoria] : kColunas) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                            .arg(QLatin1String(t), QLatin1String(c))),
                  obrigatoria ? "1" : "0")
            << t << "." << c;
    }
    for (const char* t : kTelas) {
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                            .arg(QLatin1String(t))),
                  1)
            << t;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT MODULO_SISTEMA || '|' || ROTINA_SISTEMA FROM "
                                   "CAD_TELA_SISTEMA WHERE NOME = 'frmmov_boleto_retorno'")),
              "4|3");
    EXPECT_EQ(obtem_tamanho_campo(db(), "CLI_CONTATO", "CAD_PESSOA"), 80);
    EXPECT_EQ(obtem_tamanho_campo(db(), "FONE_01", "CAD_PESSOA"), 15);

    const QStringList antes = retrato();
    // Nothing new fails: every creation and addition is skipped where its object exists.
    std::set<QString> esperadas2 = conjunto(kFalhasPrimeiraExecucao);
    for (const QString& f : conjunto(kSoNaPrimeiraExecucao)) {
        esperadas2.erase(f);
    }
    compara(falhas(roda_passos()), esperadas2);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(MigracaoEmailCteTest, DeletingAMessageTakesItsRecipientsAndAttachments) {
    roda_passos();
    empresa(1, "1");
    executa(QStringLiteral("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO) VALUES (1)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_AUTENTICACAO || USA_PROXY || INATIVO FROM "
                                   "CAD_EMAIL_CONFIGURACAO_CONTA")),
              "111");
    for (int n : {1, 2}) {
        executa(
            QStringLiteral("INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA) VALUES (1, %1, "
                           "1, CURRENT_TIMESTAMP)")
                .arg(n));
        for (int seq : {1, 2}) {
            executa(
                QStringLiteral("INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, "
                               "EMAIL_DESTINO, EMAIL_ENVIADO) VALUES (1, %1, %2, 'a@b.c', 'Não')")
                    .arg(n)
                    .arg(seq));
            executa(
                QStringLiteral("INSERT INTO MOV_IT_EMAIL_ANEXO (EMPRESA, NUMERO, SEQ) VALUES (1, "
                               "%1, %2)")
                    .arg(n)
                    .arg(seq));
        }
    }
    // A message needs an existing account.
    EXPECT_ANY_THROW(
        executa(QStringLiteral("INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA) VALUES (1, 3, "
                               "9, CURRENT_TIMESTAMP)")));
    executa(QStringLiteral("DELETE FROM MOV_EMAIL WHERE NUMERO = 1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_EMAIL_DESTINATARIO UNION ALL "
                                    "SELECT NUMERO FROM MOV_IT_EMAIL_ANEXO"))
                  .join(','),
              "2,2,2,2");
}

TEST_F(MigracaoEmailCteTest, TheCouponPaymentListingGivesTheLinesByCondition) {
    roda_passos();
    executa(
        QStringLiteral("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) "
                       "VALUES (1, 1, 'DINHEIRO')"));
    struct Linha {
        int empresa;
        int numero;
        int condicao;
        double valor;
    };
    static const Linha kLinhas[] = {{1, 7, 3, 30}, {1, 7, 1, 10}, {1, 8, 2, 99}, {2, 7, 1, 77}};
    for (const Linha& l : kLinhas) {
        executa(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, VALOR_ORIGINAL) "
                               "VALUES (%1, '001', 2017, %2, %3, %4, %4, %4)")
                    .arg(l.empresa)
                    .arg(l.numero)
                    .arg(l.condicao)
                    .arg(l.valor));
    }
    struct Caso {
        const char* evento;
        int empresa;
        const char* esperado;
    };
    static const Caso kCasos[] = {
        // Condition 1 first; condition 3 has no registration and comes without a description.
        {"Select", 1, "1|DINHEIRO|10|10|10,3|<null>|30|30|30"},
        {"Select", 2, "1|<null>|77|77|77"},
        {"Outro", 1, ""},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.evento) + " " + std::to_string(c.empresa));
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM PRO_MOV_CUPOM_CONDICAO_PAGTO('%1', %2, "
                                        "'001', 2017, 7)")
                             .arg(QLatin1String(c.evento))
                             .arg(c.empresa))
                      .join(','),
                  QString::fromLatin1(c.esperado));
    }
}

TEST_F(MigracaoEmailCteTest, ItemsTakeTheirProductReferenceOnlyWhereTheCompanyUsesReferences) {
    // Company 1 works with references, company 2 does not.
    empresa(1, "2");
    empresa(2, "1");
    for (int e : {1, 2}) {
        executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, REFERENCIA, HASH_MD5) "
                               "VALUES (%1, 10, 'REF-%1', 'h')")
                    .arg(e));
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                               "DATA_INCLUSAO) VALUES (%1, 1, 1, 10, CURRENT_DATE)")
                    .arg(e));
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, "
                               "PRODUTO) VALUES (%1, '001', 2017, 1, 1, 10)")
                    .arg(e));
        executa(
            QStringLiteral("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, "
                           "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, DATA_INCLUSAO, HASH_MD5) VALUES "
                           "(%1, 1, 1, 10, 'X', 'UN', CURRENT_DATE, 'h')")
                .arg(e));
        // One invoice item issued with its own reference, one without.
        executa(
            QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO, REFERENCIA) VALUES (%1, 1, 1, 1, 10, 'ANTIGA')")
                .arg(e));
        executa(
            QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "PRODUTO) VALUES (%1, 1, 1, 2, 10)")
                .arg(e));
    }
    roda_passos();
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    static const Caso kCasos[] = {
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA, '-') FROM MOV_IT_PEDIDO_VENDA",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA_PRODUTO, '-') FROM MOV_IT_CUPOM_FISCAL",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA_PRODUTO, '-') FROM MOV_IT_ORDEM_SERVICO",
         "1:REF-1,2:-"},
        {"SELECT EMPRESA || ':' || COALESCE(REFERENCIA, '-') FROM MOV_IT_NOTA_VENDA_PRODUTO",
         "1:ANTIGA,1:REF-1,2:ANTIGA,2:-"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(linhas(QString::fromLatin1(c.consulta) + QStringLiteral(" ORDER BY EMPRESA, SEQ"))
                      .join(','),
                  QString::fromLatin1(c.esperado));
    }
    // A later run reads no setting and copies nothing again.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET REFERENCIA = 'NOVA'"));
    roda_passos();
    EXPECT_EQ(valor(QStringLiteral("SELECT REFERENCIA FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 1")),
              "REF-1");
}

TEST_F(MigracaoEmailCteTest, PurchaseItemsAndSwitchesAreFilledOnlyInTheRunThatAddsThem) {
    static const std::pair<const char*, const char*> kItens[] = {
        {"'Cancelado'", "Sim"}, {"'Pendente'", "Não"}, {"NULL", ""}};
    int seq = 0;
    for (const auto& [status, esperado] : kItens) {
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, STATUS) "
                               "VALUES (1, 1, %1, %2)")
                    .arg(++seq)
                    .arg(QLatin1String(status)));
    }
    executa(QStringLiteral("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO) VALUES (1, 1)"));
    roda_passos();
    seq = 0;
    for (const auto& [status, esperado] : kItens) {
        SCOPED_TRACE(status);
        EXPECT_EQ(valor(QStringLiteral("SELECT ITEM_CANCELADO FROM MOV_IT_PEDIDO_COMPRA WHERE "
                                       "SEQ = %1")
                            .arg(++seq)),
                  QString::fromUtf8(esperado));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_MENU_ACESSO_FAVORITO FROM CAD_USUARIO_SISTEMA")),
              "1");
    executa(QStringLiteral("UPDATE MOV_IT_PEDIDO_COMPRA SET ITEM_CANCELADO = 'x'"));
    executa(QStringLiteral("UPDATE CAD_USUARIO_SISTEMA SET USA_MENU_ACESSO_FAVORITO = '2'"));
    roda_passos();
    EXPECT_EQ(
        valor(QStringLiteral("SELECT LIST(DISTINCT ITEM_CANCELADO) FROM MOV_IT_PEDIDO_COMPRA")),
        "x");
    EXPECT_EQ(valor(QStringLiteral("SELECT USA_MENU_ACESSO_FAVORITO FROM CAD_USUARIO_SISTEMA")),
              "2");
}

TEST_F(MigracaoEmailCteTest, ThirteenCharacterTelephonesGrowToFifteen) {
    // A database from before the wider telephones: the person's first telephone and the
    // company's fax are 13 long.
    executa(QStringLiteral("DROP PROCEDURE PRO_MOV_ORDEM_COMPRA"));
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA DROP FONE_01"));
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD FONE_01 VARCHAR(13)"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP FAX"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD FAX VARCHAR(13)"));
    executa(
        QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, FONE_01) VALUES (1, '(44)3000-0000')"));
    // A listing that no installer of this program writes reads the telephone: it must survive.
    executa(
        QStringLiteral("CREATE PROCEDURE PRO_MOV_ORDEM_SERVICO RETURNS (FONE VARCHAR(13)) AS "
                       "BEGIN FOR SELECT FONE_01 FROM CAD_PESSOA INTO :FONE DO SUSPEND; END"));
    roda_passos();
    EXPECT_EQ(obtem_tamanho_campo(db(), "FONE_01", "CAD_PESSOA"), 15);
    EXPECT_EQ(obtem_tamanho_campo(db(), "FAX", "CAD_EMPRESA"), 15);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONE_01 FROM CAD_PESSOA")), "(44)3000-0000");
    // The purchase-order listing is installed again; the other one keeps its text.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                             "('PRO_MOV_ORDEM_COMPRA', 'PRO_MOV_ORDEM_SERVICO')")),
        2);
}

}  // namespace
}  // namespace zx
