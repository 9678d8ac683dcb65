// Row hashes that the application writes after the row, and the bar-code prices of 2019-06:
// what each step leaves in tables that held something before it ran.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zx {
namespace teste_hash_anulavel_precos {

// The hashed tables whose hash may be left empty from now on, and those that keep their rule.
const char* const kHashAnulavel[] = {
    "CAD_PRODUTO",
    "MOV_PEDIDO_VENDA",
    "MOV_IT_PEDIDO_VENDA",
    "MOV_ORDEM_SERVICO",
    "MOV_IT_ORDEM_SERVICO",
    "MOV_REGISTRO_PRE_VENDA",
    "MOV_IT_REGISTRO_PRE_VENDA",
    "MOV_CUPOM_FISCAL",
    "MOV_IT_CUPOM_FISCAL",
    "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
    "MOV_CUPOM_FISCAL_REDUCAO_Z",
    "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
    "CAD_SOFTWARE_HOUSE",
    "CAD_IMPRESSORA_FISCAL",
};
const char* const kHashMantido[] = {
    "CAD_EMPRESA",
    "MOV_NOTA_FISCAL_VENDA",
    "MOV_IT_NOTA_VENDA_PRODUTO",
    "MOV_IT_NOTA_VENDA_SERVICO",
    "MOV_IT_NOTA_VENDA_REFERENCIADA",
};

// The old triggers, two of which computed the hash inside the database.
const char* const kTriggersAntigos[] = {
    "CAD_EMPRESA_01",
    "MOV_IT_PEDIDO_VENDA_01",
    "MOV_NOTA_FISCAL_VENDA_05",
    "MOV_IT_NOTA_VENDA_PRODUTO_05",
    "MOV_IT_NOTA_VENDA_SERVICO_03",
    "MOV_IT_NOTA_VENDA_REFERENC_01",
    "MOV_ORDEM_SERVICO_04",
    "MOV_IT_ORDEM_SERVICO_01",
    "MOV_REGISTRO_PRE_VENDA_01",
    "MOV_IT_REGISTRO_PRE_VENDA_01",
    "MOV_CUPOM_FISCAL_05",
    "MOV_IT_CUPOM_FISCAL_03",
    "MOV_CUPOM_FISCAL_COND_PAGTO_02",
    "MOV_CUPOM_FISCAL_REDUCAO_Z_02",
    "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
    "CAD_SOFTWARE_HOUSE_01",
    "CAD_IMPRESSORA_FISCAL_01",
};
const char* const kTriggersAtuais[] = {
    "CAD_PRODUTO_01",
    "MOV_IT_NOTA_FISCAL_COMPRA_05",
    "MOV_NOTA_FISCAL_VENDA_04",
    "MOV_ORDEM_SERVICO_01",
    "MOV_ORDEM_SERVICO_02",
    "MOV_IT_ORDEM_SERVICO_02",
    "MOV_IT_ORDEM_SERVICO_03",
    "MOV_REGISTRO_PRE_VENDA_03",
    "MOV_IT_REGISTRO_PRE_VENDA_02",
    "MOV_IT_REGISTRO_PRE_VENDA_03",
    "MOV_IT_REGISTRO_PRE_VENDA_04",
    "MOV_CUPOM_FISCAL_03",
    "MOV_IT_CUPOM_FISCAL_01",
    "MOV_IT_CUPOM_FISCAL_02",
    "MOV_CUPOM_FISCAL_COND_PAGTO_03",
    "MOV_CUPOM_FISCAL_REDUCAO_Z_03",
};

class HashAnulavelTest : public test::CadeiaAtualizacaoTest {
protected:
    HashAnulavelTest() : CadeiaAtualizacaoTest({2017, 7, 39}) {}
    QString roda_passo() { return roda({2017, 7, 39}, {2017, 7, 39}); }

    // "1" for a hash that must be filled, "0" for one that may be empty, "" without the column.
    QString regra_hash(const char* tabela) {
        return valor(
            QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                           "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = 'HASH_MD5'")
                .arg(QLatin1String(tabela)));
    }
    QString trigger(const char* nome) {
        return valor(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                                    "WHERE RDB$TRIGGER_NAME = '%1'")
                         .arg(QLatin1String(nome)));
    }
};

TEST_F(HashAnulavelTest, EveryHashTheApplicationWritesMayBeEmptyAndTheOthersKeepTheirRule) {
    std::map<std::string, QString> antes;
    int obrigatorios = 0;
    for (const char* t : kHashAnulavel) {
        antes[t] = regra_hash(t);
        obrigatorios += antes[t] == QLatin1String("1");
    }
    for (const char* t : kHashMantido) {
        antes[t] = regra_hash(t);
    }
    // The earlier steps left several of them required: the step has something to undo.
    ASSERT_GT(obrigatorios, 1);

    roda_passo();
    for (const char* t : kHashAnulavel) {
        SCOPED_TRACE(t);
        EXPECT_EQ(regra_hash(t), "0") << "before: " << antes[t].toStdString();
    }
    // The company keeps its rule; the invoice tables get their hash, which may be empty, from
    // an earlier statement of the same step.
    for (const char* t : kHashMantido) {
        SCOPED_TRACE(t);
        EXPECT_EQ(regra_hash(t), antes[t].isEmpty() ? QStringLiteral("0") : antes[t]);
    }
    // The count beside the hash on every hashed table.
    QStringList sem_contagem;
    const auto confere_contagem = [&](const char* t) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                 "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = "
                                 "'HASH_MD5_QUANTIDADE'")
                      .arg(QLatin1String(t))) != QLatin1String("1")) {
            sem_contagem << QLatin1String(t);
        }
    };
    for (const char* t : kHashAnulavel) {
        confere_contagem(t);
    }
    for (const char* t : kHashMantido) {
        confere_contagem(t);
    }
    EXPECT_EQ(sem_contagem, QStringList{});
}

TEST_F(HashAnulavelTest, TheOldTriggersGoAndTheCurrentOnesStandActiveAlsoOnASecondRun) {
    for (int execucao = 1; execucao <= 2; ++execucao) {
        SCOPED_TRACE(execucao);
        roda_passo();
        for (const char* t : kTriggersAntigos) {
            EXPECT_EQ(trigger(t), "") << t;
        }
        for (const char* t : kTriggersAtuais) {
            EXPECT_EQ(trigger(t), "0") << t;
        }
    }
}

// Two settlement screens that older versions wrote with each other's name swap back under
// their own numbers, and the screens registered after them are not doubled.
class TelasTrocadasTest : public test::CadeiaAtualizacaoTest {
protected:
    TelasTrocadasTest() : CadeiaAtualizacaoTest({2017, 7, 39}) {}
};

TEST_F(TelasTrocadasTest, BothCrossedRowsSwapBackAndNoScreenIsAddedTwice) {
    for (const char* s :
         {"DELETE FROM CAD_TELA_SISTEMA WHERE NOME IN "
          "('frmmov_contas_pagar_alteracao', 'frmmov_contas_receber_alteracao')",
          "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES (900, "
          "'frmmov_contas_receber_alteracao', 'BAIXA CONTAS PAGAR (ALTERACAO)')",
          "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES (901, "
          "'frmmov_contas_pagar_alteracao', 'BAIXA CONTAS A RECEBER (ALTERACAO)')"}) {
        executa(QString::fromLatin1(s));
    }
    const QString consulta = QStringLiteral(
        "SELECT CADASTRO || ':' || NOME || ':' || DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME IN "
        "('frmmov_contas_pagar_alteracao', 'frmmov_contas_receber_alteracao') ORDER BY CADASTRO");
    const QStringList esperado{
        QStringLiteral("900:frmmov_contas_pagar_alteracao:BAIXA CONTAS PAGAR (ALTERACAO)"),
        QStringLiteral("901:frmmov_contas_receber_alteracao:BAIXA CONTAS A RECEBER (ALTERACAO)")};
    for (int execucao = 1; execucao <= 2; ++execucao) {
        SCOPED_TRACE(execucao);
        roda({2017, 7, 39}, {2017, 7, 39});
        EXPECT_EQ(linhas(consulta), esperado);
    }
}

// 2019-06: the bar code's prices. A database that already has the cost price keeps the costs
// it holds; only the new sale price starts at 0.
class PrecosCodigoBarraTest : public test::CadeiaAtualizacaoTest {
protected:
    PrecosCodigoBarraTest() : CadeiaAtualizacaoTest({2019, 6, 0}) {}
    QString roda_mes() { return roda({2019, 6, 0}, {2019, 6, 99}); }
    bool tem(const char* coluna) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                    "RDB$RELATION_NAME = 'CAD_IT_PRODUTO_CODIGO_BARRA' AND "
                                    "RDB$FIELD_NAME = '%1'")
                         .arg(QLatin1String(coluna))) == QLatin1String("1");
    }
    // Two bar codes of one product, the first with a cost of 12.5 where the cost column stands
    // before the step; `esperado` is code|cost|sale of each after it.
    void confere(bool custo_antes, const char* esperado) {
        for (const char* coluna : {"PRECO_CUSTO", "PRECO_VENDA"}) {
            if (tem(coluna)) {
                executa(QStringLiteral("ALTER TABLE CAD_IT_PRODUTO_CODIGO_BARRA DROP %1")
                            .arg(QLatin1String(coluna)));
            }
        }
        if (custo_antes) {
            executa(QStringLiteral(
                "ALTER TABLE CAD_IT_PRODUTO_CODIGO_BARRA ADD PRECO_CUSTO DOUBLE PRECISION"));
        }
        insere(QStringLiteral("CAD_EMPRESA"), {QStringLiteral("CADASTRO")}, {QStringLiteral("1")});
        insere(QStringLiteral("CAD_PRODUTO"),
               {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO")},
               {QStringLiteral("1"), QStringLiteral("10")});
        for (int seq : {1, 2}) {
            insere(QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("PRODUTO"), QStringLiteral("SEQ"),
                    QStringLiteral("CODIGO_BARRA")},
                   {QStringLiteral("1"), QStringLiteral("10"), QString::number(seq),
                    QStringLiteral("'789%1'").arg(seq - 1)});
        }
        if (custo_antes) {
            executa(QStringLiteral(
                "UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET PRECO_CUSTO = 12.5 WHERE SEQ = 1"));
        }
        roda_mes();
        EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_BARRA, PRECO_CUSTO, PRECO_VENDA FROM "
                                        "CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY SEQ"))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(esperado));
    }
};

TEST_F(PrecosCodigoBarraTest, AnExistingCostPriceKeepsItsValuesWhileTheSalePriceStartsAtZero) {
    confere(true, "7890|12.5|0,7891|<null>|0");
}

TEST_F(PrecosCodigoBarraTest, BothPricesAddedTogetherStartAtZero) {
    confere(false, "7890|0|0,7891|0|0");
}

}  // namespace teste_hash_anulavel_precos
}  // namespace zx
