// Behaviour of the update steps that their own programs leave untested: the company logo turned
// into a picture column on databases made before it was one (main and till), and the triggers
// and data fixes of the first 2017-07 batches on the current schema.

#include "banco_atual_teste.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "database/migrations/passos_2017_07.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/migrations/passos_mensais_2018_2019.h"
#include "database/migrations/segredos_selados.h"
#include "database/migrations/senha_email_empresa.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <vector>

namespace zx {
namespace teste_passos_conferidos {

class PassosConferidosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        static std::atomic<int> n{0};
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/conferidos_") +
                 QString::number(++n);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        empresa_atual = 1;
    }
    void TearDown() override {
        fc_.reset();
        caixa_.reset();
        test::DatabaseTest::TearDown();
    }

    db::Connection& caixa() {
        if (!fc_) {
            caixa_ = std::make_unique<test::TestDatabase>(schema::Banco::FrenteCaixa);
            fc_ = caixa_->connect();
        }
        return *fc_;
    }

    // Runs `passo` on an engine over the main database (and the till once it was opened) and
    // returns the update log.
    QString roda(const std::function<void(MotorAtualizacao&)>& passo) {
        QString caminho;
        {
            MotorAtualizacao m(db());
            if (fc_) {
                m.define_frente_caixa(fc_.get(), QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
            }
            m.abre_log_atualizacao();
            caminho = m.caminho_log();
            passo(m);
            m.confirma_alteracoes_pendentes();
            m.fecha_log_atualizacao();
        }
        return test::le_log_atualizacao(caminho);
    }

    std::unique_ptr<test::TestDatabase> caixa_;
    std::unique_ptr<db::Connection> fc_;
    QString pasta_;
};

std::string bytes_logo(db::Connection& c, int empresa) {
    db::Statement st(c, "SELECT LOGO_MARCA FROM CAD_EMPRESA WHERE CADASTRO = ?");
    st.param(0) = empresa;
    st.execute();
    if (!st.next()) {
        return "<sem linha>";
    }
    return st.field(0).isNull() ? std::string("<null>") : st.field(0).asBytes();
}

void grava_logo(db::Connection& c, int empresa, const std::string& bytes) {
    db::Statement st(c, "UPDATE CAD_EMPRESA SET LOGO_MARCA = ? WHERE CADASTRO = ?");
    st.param(0) = db::Value::bytes(bytes);
    st.param(1) = empresa;
    st.execute();
}

// Databases made before the logo was a picture hold it as VARCHAR(50): the newest month's step
// of each database turns it into a binary blob with the rows' texts kept (an empty one as no
// logo), after which a picture of any size and bytes is stored. A run stopped between the drop
// and the rename is finished; a blob column is never touched.
TEST_F(PassosConferidosTest, TheLogoBecomesAPictureColumnOnOlderMainAndTillDatabases) {
    enum class Estado { Blob, Texto, MeioCaminho };
    struct Caso {
        const char* nome;
        bool frente_caixa;
        Estado estado;
    };
    static const Caso kCasos[] = {
        {"main, fresh", false, Estado::Blob},
        {"main, text column", false, Estado::Texto},
        {"main, stopped after the drop", false, Estado::MeioCaminho},
        {"till, fresh", true, Estado::Blob},
        {"till, text column", true, Estado::Texto},
    };
    // 300 bytes with NUL and high bytes: nothing a VARCHAR(50) takes.
    std::string imagem;
    for (int i = 0; i < 300; ++i) {
        imagem.push_back(static_cast<char>(i % 256));
    }
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        db::Connection& banco = c.frente_caixa ? caixa() : db();
        const auto executa = [&](const char* sql) { banco.execute(std::string(sql)); };
        executa("DELETE FROM CAD_EMPRESA WHERE CADASTRO IN (901, 902)");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (901)");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (902)");
        std::string esperado_901 = "<null>";
        std::string esperado_902 = "<null>";
        if (c.estado == Estado::Blob) {
            grava_logo(banco, 901, imagem);
            esperado_901 = imagem;
        } else {
            // The column as databases made earlier have it.
            executa("ALTER TABLE CAD_EMPRESA DROP LOGO_MARCA");
            executa(c.estado == Estado::Texto ? "ALTER TABLE CAD_EMPRESA ADD LOGO_MARCA VARCHAR(50)"
                                              : "ALTER TABLE CAD_EMPRESA ADD LOGO_MARCA_BLOB BLOB SUB_TYPE BINARY");
            executa(c.estado == Estado::Texto ? "UPDATE CAD_EMPRESA SET LOGO_MARCA = 'C:\\Logo\\marca.bmp' WHERE CADASTRO = 901"
                                              : "UPDATE CAD_EMPRESA SET LOGO_MARCA_BLOB = 'C:\\Logo\\marca.bmp' WHERE CADASTRO = 901");
            if (c.estado == Estado::Texto) {
                executa("UPDATE CAD_EMPRESA SET LOGO_MARCA = '' WHERE CADASTRO = 902");
            }
            esperado_901 = "C:\\Logo\\marca.bmp";
            EXPECT_NE(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA")),
                      QStringLiteral("Blob"));
        }

        const QString log = roda([&](MotorAtualizacao& m) {
            c.frente_caixa ? atualiza_banco_frente_caixa_2019_09(m) : atualiza_banco_2019_09(m);
        });
        for (const QString& falha : test::falhas(log)) {
            EXPECT_FALSE(falha.contains(QStringLiteral("LOGO_MARCA"))) << falha.toStdString();
        }
        EXPECT_EQ(log.contains(QStringLiteral("LOGO_MARCA_BLOB")), c.estado != Estado::Blob);
        EXPECT_EQ(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA")),
                  QStringLiteral("Blob"));
        EXPECT_TRUE(obtem_tipo_campo(banco, QStringLiteral("CAD_EMPRESA"), QStringLiteral("LOGO_MARCA_BLOB")).isEmpty());
        EXPECT_EQ(bytes_logo(banco, 901), esperado_901);
        EXPECT_EQ(bytes_logo(banco, 902), esperado_902);

        // A picture now fits, and a second run leaves column and picture as they are.
        grava_logo(banco, 902, imagem);
        const QStringList depois = test::retrato_catalogo(banco);
        const QString segundo = roda([&](MotorAtualizacao& m) {
            c.frente_caixa ? atualiza_banco_frente_caixa_2019_09(m) : atualiza_banco_2019_09(m);
        });
        EXPECT_FALSE(segundo.contains(QStringLiteral("LOGO_MARCA")));
        EXPECT_EQ(bytes_logo(banco, 902), imagem);
        EXPECT_EQ(test::retrato_catalogo(banco), depois);
    }
}

// The company's e-mail password is kept sealed, longer than the 30 characters the column came
// with: a narrower column is widened with its value kept, a column already as wide or wider is
// left alone (never narrowed), and a second run changes nothing.
TEST_F(PassosConferidosTest, TheCompanysEmailPasswordColumnIsWidenedAndNeverNarrowed) {
    const auto tamanho = [this] {
        return obtem_tamanho_campo(db(), QStringLiteral("EMAIL_SENHA"), QStringLiteral("CAD_EMPRESA"));
    };
    const auto senha = [this] {
        db::Statement st(db(), "SELECT EMAIL_SENHA FROM CAD_EMPRESA WHERE CADASTRO = 901");
        st.execute();
        return st.next() ? st.field(0).asString() : QStringLiteral("<sem linha>");
    };
    db().execute("DELETE FROM CAD_EMPRESA WHERE CADASTRO = 901");
    db().execute("INSERT INTO CAD_EMPRESA (CADASTRO, EMAIL_SENHA) VALUES (901, 'antiga-em-claro')");
    struct Caso {
        const char* nome;
        const char* antes;  // the column made so first, when given
        int esperado;
    };
    const Caso casos[] = {
        {"as older databases have it", nullptr, kTamanhoSenhaEmailEmpresa},
        {"a second run", nullptr, kTamanhoSenhaEmailEmpresa},
        {"widened further by hand", "ALTER TABLE CAD_EMPRESA ALTER EMAIL_SENHA TYPE VARCHAR(80)", 80},
    };
    ASSERT_EQ(tamanho(), 30);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.antes) {
            db().execute(c.antes);
        }
        const int anterior = tamanho();
        const QString log = roda(alarga_senha_email_empresa);
        EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("EMAIL_SENHA")), anterior < kTamanhoSenhaEmailEmpresa) << log.toStdString();
        EXPECT_EQ(tamanho(), c.esperado);
        EXPECT_EQ(senha(), QStringLiteral("antiga-em-claro"));
    }
}

// Secrets are kept sealed, longer than what is typed: a secret column narrower than the sealed
// form of its longest entry is widened with its values kept, on the main database and on the
// till's copy of the company row; one as wide or wider is left alone; a second run changes
// nothing.
TEST_F(PassosConferidosTest, SecretColumnsAreWidenedForTheirSealedFormAndNeverNarrowed) {
    struct Caso {
        const char* tabela;
        const char* coluna;
        int antes;
        int esperado;
        bool caixa;  // the till's database
    };
    const Caso casos[] = {
        {"CAD_EMPRESA", "EMAIL_NFE_SENHA", 20, tamanho_segredo_selado(20), false},
        {"CAD_EMPRESA", "API_FORNECEDOR_TOKEN", 40, tamanho_segredo_selado(40), false},
        {"CAD_EMPRESA", "PASSWORD_NFSE", 200, tamanho_segredo_selado(50), false},
        {"CAD_EMPRESA", "SENHA_MYSQL_SITE", 400, 400, false},
        {"PARAMETRO_SISTEMA", "SENHA_FTP", 25, tamanho_segredo_selado(18), false},
        {"CAD_EMPRESA", "EMAIL_SENHA", 60, tamanho_segredo_selado(30), false},
        {"CAD_PESSOA", "SENHA_BASE_REPRESENTACAO", 50, tamanho_segredo_selado(50), false},
        {"CAD_EMPRESA", "EMAIL_XML_SENHA", 20, tamanho_segredo_selado(20), true},
        {"CAD_EMPRESA", "API_FORNECEDOR_PRIVATE_KEY", 300, 300, true},
        {"CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", 50, tamanho_segredo_selado(50), false},
        {"CAD_EMPRESA", "CHAVE_AUTENTICACAO_TEF_CAPPTA", 50, tamanho_segredo_selado(50), true},
        {"CAD_FRENTE_CAIXA", "CAPPTA_CHAVE", 50, tamanho_segredo_selado(50), false},
        {"CAD_FRENTE_CAIXA", "CAPPTA_CHAVE", 50, tamanho_segredo_selado(50), true},
    };
    const auto banco = [this](const Caso& c) -> db::Connection& { return c.caixa ? caixa() : db(); };
    for (const Caso& c : casos) {
        db::Connection& b = banco(c);
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        if (verifica_campo_existe(b, tabela, coluna)) {
            b.execute(std::string("ALTER TABLE ") + c.tabela + " DROP " + c.coluna);
        }
        b.execute(std::string("ALTER TABLE ") + c.tabela + " ADD " + c.coluna + " VARCHAR(" +
                  std::to_string(c.antes) + ")");
    }
    for (db::Connection* b : {&db(), &caixa()}) {
        b->execute("DELETE FROM CAD_EMPRESA WHERE CADASTRO = 903");
        b->execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (903)");
    }
    for (const Caso& c : casos) {
        if (std::string(c.tabela) == "CAD_EMPRESA") {
            banco(c).execute(std::string("UPDATE CAD_EMPRESA SET ") + c.coluna + " = 'zxs1:guardada' WHERE CADASTRO = 903");
        }
    }
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE(rodada);
        const QString logs[] = {roda(alarga_colunas_segredos), roda(alarga_colunas_segredos_frente_caixa)};
        for (const QString& log : logs) {
            EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            const QString& log = logs[c.caixa ? 1 : 0];
            const QString coluna = QString::fromLatin1(c.coluna);
            EXPECT_EQ(obtem_tamanho_campo(banco(c), coluna, QString::fromLatin1(c.tabela)), c.esperado);
            EXPECT_EQ(log.contains(QStringLiteral("ALTER ") + coluna + QStringLiteral(" TYPE")),
                      rodada == 1 && c.esperado != c.antes)
                << log.toStdString();
            if (std::string(c.tabela) == "CAD_EMPRESA") {
                db::Statement st(banco(c), std::string("SELECT ") + c.coluna + " FROM CAD_EMPRESA WHERE CADASTRO = 903");
                st.execute();
                ASSERT_TRUE(st.next());
                EXPECT_EQ(st.field(0).asString(), QStringLiteral("zxs1:guardada"));
            }
        }
    }
}

// Label models still in their old layout (known by ALTURA) are rebuilt: the old tables, generators
// and screen rows go and the new table comes empty with its generators and screen; a database in
// the new layout keeps its models and the log shows none of the removals.
TEST_F(PassosConferidosTest, OldLabelModelsAreRebuiltAndNewOnesKept) {
    const auto executa = [&](const char* sql) { db().execute(sql); };
    const auto valor = [&](const char* sql) { return test::linhas_consulta(db(), QString::fromLatin1(sql)).join(u','); };
    executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)");
    const char* const kVelhas[] = {"frmcad_modelo_impressora_etiqueta", "frmcad_modelo_etiqueta", "frmcad_impressora_etiqueta"};
    for (bool antigo : {true, false}) {
        SCOPED_TRACE(antigo ? "old layout" : "new layout");
        // The first round leaves the new layout the second one starts from.
        if (antigo) {
            if (verifica_tabela_existe(db(), QStringLiteral("CAD_MODELO_ETIQUETA"))) {
                executa("DROP TABLE CAD_MODELO_ETIQUETA");
            }
            executa("CREATE TABLE CAD_MODELO_ETIQUETA (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
                    "ALTURA DOUBLE PRECISION, PRIMARY KEY (EMPRESA, CADASTRO))");
            // The base schema still carries the two old printer tables.
            for (const char* t : {"CAD_IMPRESSORA_ETIQUETA", "CAD_MODELO_IMPRESSORA_ETIQUETA"}) {
                ASSERT_TRUE(verifica_tabela_existe(db(), QLatin1String(t))) << t;
            }
            executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, ALTURA) VALUES (1, 1, 2.5)");
            for (const char* g : {"CAD_IMPRESSORA_ETIQUETA_001", "CAD_IMPRESSORA_ETIQUETA_002",
                                  "CAD_MODELO_IMPRESSORA_ETIQUETA", "CAD_MODELO_ETIQUETA"}) {
                executa((QStringLiteral("CREATE GENERATOR ") + QLatin1String(g)).toLatin1().constData());
            }
            int codigo = 9001;
            for (const char* nome : kVelhas) {
                executa(QStringLiteral("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES (%1, '%2', 'VELHA')")
                            .arg(codigo++)
                            .arg(QLatin1String(nome))
                            .toLatin1()
                            .constData());
            }
        } else {
            executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, PORTA_COMUNICACAO) "
                    "VALUES (1, 5, 'GONDOLA', 'LPT1')");
        }
        const QString log = roda([](MotorAtualizacao& m) { atualiza_banco_2017_07_etiquetas_regime_tributario(m); });

        EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("CAD_MODELO_ETIQUETA"), QStringLiteral("ALTURA")));
        EXPECT_TRUE(verifica_campo_existe(db(), QStringLiteral("CAD_MODELO_ETIQUETA"), QStringLiteral("PORTA_COMUNICACAO")));
        EXPECT_FALSE(verifica_tabela_existe(db(), QStringLiteral("CAD_IMPRESSORA_ETIQUETA")));
        EXPECT_FALSE(verifica_tabela_existe(db(), QStringLiteral("CAD_MODELO_IMPRESSORA_ETIQUETA")));
        for (const char* g : {"CAD_IMPRESSORA_ETIQUETA_001", "CAD_IMPRESSORA_ETIQUETA_002",
                              "CAD_MODELO_IMPRESSORA_ETIQUETA", "CAD_MODELO_ETIQUETA"}) {
            EXPECT_FALSE(verifica_gerador_existe(db(), QLatin1String(g))) << g;
        }
        EXPECT_TRUE(verifica_gerador_existe(db(), QStringLiteral("CAD_MODELO_ETIQUETA_001")));
        EXPECT_TRUE(verifica_gerador_existe(db(), QStringLiteral("CAD_MODELO_ETIQUETA_002")));
        EXPECT_EQ(valor("SELECT EMPRESA || ':' || CADASTRO FROM CAD_MODELO_ETIQUETA"),
                  antigo ? QString() : QStringLiteral("1:5"));
        EXPECT_EQ(valor("SELECT NOME || ':' || MODULO_SISTEMA || ':' || ROTINA_SISTEMA || ':' || "
                        "TRIM(IIF(CADASTRO > 9000, 'velha', 'nova')) FROM CAD_TELA_SISTEMA WHERE NOME IN "
                        "('frmcad_modelo_impressora_etiqueta', 'frmcad_modelo_etiqueta', 'frmcad_impressora_etiqueta')"),
                  QStringLiteral("frmcad_modelo_etiqueta:1:1:nova"));
        EXPECT_EQ(log.contains(QStringLiteral("DROP TABLE CAD_IMPRESSORA_ETIQUETA")), antigo);
    }
}

// The current schema, as an installation leaves it.
class GatilhosPassosTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"300"});
    }
    void liga(const char* trigger) {
        executa(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(QLatin1String(trigger)));
    }
};

// The documents an invoice refers to are numbered per invoice whatever SEQ the insert gives, and
// deleting the invoice takes its product items and references with it, never another invoice's.
TEST_F(GatilhosPassosTest, InvoiceReferencesAreNumberedPerInvoiceAndLeaveWithIt) {
    insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5"}, {"1", "10", "'x'"});
    for (const char* numero : {"1", "2"}) {
        insere(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), {"EMPRESA", "SERIE", "NUMERO"},
               {"1", "1", QString::fromLatin1(numero)});
        insere(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), {"EMPRESA", "SERIE", "NUMERO", "SEQ", "PRODUTO"},
               {"1", "1", QString::fromLatin1(numero), "1", "10"});
    }
    struct Referencia {
        int nota;
        int seq_dada;
    };
    static const Referencia kReferencias[] = {{1, 7}, {1, 7}, {2, 5}, {1, 0}};
    int documento = 0;
    for (const Referencia& r : kReferencias) {
        insere(QStringLiteral("MOV_IT_NOTA_VENDA_REFERENCIADA"),
               {"EMPRESA", "SERIE", "NUMERO", "SEQ", "NUMERO_NOTA_FISCAL"},
               {"1", "1", QString::number(r.nota), QString::number(r.seq_dada), QString::number(++documento)});
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, NUMERO_NOTA_FISCAL FROM MOV_IT_NOTA_VENDA_REFERENCIADA "
                                    "ORDER BY NUMERO, SEQ")),
              (QStringList{"1|1|1", "1|2|2", "1|3|4", "2|1|3"}));

    executa(QStringLiteral("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = 1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_NOTA_VENDA_REFERENCIADA")), QStringList{"2"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_NOTA_VENDA_PRODUTO")), QStringList{"2"});
}

// The four title numbering triggers stay switched off after the steps, so a given number is kept;
// switched on, each numbers within its own group: the next after the highest, 1 in a new group.
TEST_F(GatilhosPassosTest, TitleNumberingTriggersKeepTheGivenNumberUntilSwitchedOn) {
    insere(QStringLiteral("MOV_CONTAS_RECEBER"),
           {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"},
           {"1", "'NF'", "'NF'", "300", "50", "'1'", "1"});
    insere(QStringLiteral("MOV_CONTAS_PAGAR"), {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"},
           {"1", "'NF'", "300", "50", "'1'", "1"});
    struct Caso {
        const char* trigger;
        const char* tabela;
        const char* numerada;
        std::initializer_list<const char*> colunas;  // the group, the last one told apart
        std::initializer_list<const char*> valores;
        const char* outro;  // the last column's value in a group of its own
    };
    static const Caso kCasos[] = {
        {"MOV_CONTAS_RECEBER_01", "MOV_CONTAS_RECEBER", "PARCELA",
         {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "SERIE", "NUMERO"}, {"1", "'NF'", "'NF'", "300", "'1'", "60"}, "61"},
        {"MOV_IT_CONTAS_RECEBER_01", "MOV_IT_CONTAS_RECEBER", "SEQ",
         {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"},
         {"1", "'NF'", "'NF'", "300", "50", "'1'", "1"}, "2"},
        {"MOV_CONTAS_PAGAR_01", "MOV_CONTAS_PAGAR", "PARCELA",
         {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "SERIE", "NUMERO"}, {"1", "'NF'", "300", "'1'", "60"}, "61"},
        {"MOV_IT_CONTAS_PAGAR_01", "MOV_IT_CONTAS_PAGAR", "SEQ",
         {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"},
         {"1", "'NF'", "300", "50", "'1'", "1"}, "2"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.trigger);
        EXPECT_EQ(valor(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(c.trigger))),
                  QStringLiteral("1"));
        QStringList colunas;
        for (const char* col : c.colunas) {
            colunas << QString::fromLatin1(col);
        }
        QStringList grupo;
        for (const char* v : c.valores) {
            grupo << QString::fromLatin1(v);
        }
        QStringList outro = grupo;
        outro.last() = QString::fromLatin1(c.outro);
        const QString numerada = QString::fromLatin1(c.numerada);
        const auto poe = [&](const QStringList& valores, int numero) {
            insere(QString::fromLatin1(c.tabela), colunas + QStringList{numerada},
                   valores + QStringList{QString::number(numero)});
        };
        const auto numeros = [&](const QStringList& valores) {
            QStringList condicao;
            for (int i = 0; i < colunas.size(); ++i) {
                condicao << colunas[i] + QStringLiteral(" = ") + valores[i];
            }
            return linhas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY 1")
                              .arg(numerada, QLatin1String(c.tabela), condicao.join(QStringLiteral(" AND "))))
                .join(u',');
        };
        poe(grupo, 1);
        poe(grupo, 2);
        poe(grupo, 7);
        EXPECT_EQ(numeros(grupo), QStringLiteral("1,2,7"));
        liga(c.trigger);
        poe(grupo, 7);
        poe(outro, 7);
        EXPECT_EQ(numeros(grupo), QStringLiteral("1,2,7,8"));
        EXPECT_EQ(numeros(outro), QStringLiteral("1"));
    }
}

// The markup and tax-substitution reduction fixes of the third 2017-07 batch touch only what is
// still empty, on every run: a profit percentage becomes the markup where none is set.
TEST_F(GatilhosPassosTest, TheMarkupFixFillsOnlyEmptyValues) {
    struct Caso {
        int produto;
        const char* lucro;
        const char* markup;
        const char* esperado;  // PERCENTUAL_LUCRO|MARKUP
    };
    static const Caso kCasos[] = {
        {21, "35", "NULL", "35|35"},
        {22, "35", "20", "35|20"},
        {23, "NULL", "NULL", "0|0"},
        {24, "NULL", "12", "0|12"},
    };
    for (const Caso& c : kCasos) {
        insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5"},
               {"1", QString::number(c.produto), "'x'"});
        executa(QStringLiteral("UPDATE CAD_PRODUTO SET PERCENTUAL_LUCRO = %1, MARKUP = %2 WHERE EMPRESA = 1 "
                               "AND CADASTRO = %3")
                    .arg(QLatin1String(c.lucro), QLatin1String(c.markup))
                    .arg(c.produto));
    }
    {
        MotorAtualizacao m(db());
        atualiza_banco_2017_07_etiquetas_regime_tributario(m);
        m.confirma_alteracoes_pendentes();
    }
    for (const Caso& c : kCasos) {
        EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PERCENTUAL_LUCRO AS INTEGER) || '|' || CAST(MARKUP AS INTEGER) "
                                       "FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1")
                            .arg(c.produto)),
                  QLatin1String(c.esperado))
            << c.produto;
    }
}

// Freight indicators held aside by the 2017-07 move (no modality rows existed then) reach the
// modality column once the rows exist, and the holding column goes; a held code without its
// modality keeps every value held.
TEST_F(GatilhosPassosTest, HeldFreightIndicatorsReachTheirModalityOnceItExists) {
    struct Nota {
        int numero;
        const char* retida;
        const char* modalidade;
    };
    struct Caso {
        const char* nome;
        std::vector<Nota> notas;
        bool coluna_fica;
        const char* esperado;  // NUMERO:MODALIDADE_FRETE in order
    };
    const Caso kCasos[] = {
        {"every code has its modality",
         {{1, "1", "NULL"}, {2, "9", "NULL"}, {3, "NULL", "NULL"}, {4, "0", "2"}},
         false, "1:1,2:9,3:<null>,4:2"},
        {"a code without a modality", {{1, "1", "NULL"}, {2, "77", "NULL"}}, true, "1:<null>,2:<null>"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("DELETE FROM MOV_NOTA_FISCAL_VENDA"));
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                 "'MOV_NOTA_FISCAL_VENDA' AND RDB$FIELD_NAME = 'TEMP_INDICADOR_TIPO_FRETE'")) == "0") {
            executa(QStringLiteral("ALTER TABLE MOV_NOTA_FISCAL_VENDA ADD TEMP_INDICADOR_TIPO_FRETE INTEGER"));
        }
        for (const Nota& n : c.notas) {
            insere(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                   {"EMPRESA", "SERIE", "NUMERO", "TEMP_INDICADOR_TIPO_FRETE", "MODALIDADE_FRETE"},
                   {"1", "1", QString::number(n.numero), QLatin1String(n.retida), QLatin1String(n.modalidade)});
        }
        {
            MotorAtualizacao m(db());
            atualiza_banco_2019_09(m);
            m.confirma_alteracoes_pendentes();
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO || ':' || COALESCE(MODALIDADE_FRETE, '<null>') FROM "
                                        "MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"))
                      .join(u','),
                  QLatin1String(c.esperado));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                       "'MOV_NOTA_FISCAL_VENDA' AND RDB$FIELD_NAME = 'TEMP_INDICADOR_TIPO_FRETE'")),
                  c.coluna_fica ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Deleting a service order takes exactly its own receivable instalments ("OS", series 1) with it.
TEST_F(GatilhosPassosTest, DeletingAServiceOrderRemovesOnlyItsOwnInstalments) {
    insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"301"});
    insere(QStringLiteral("MOV_ORDEM_SERVICO"), {"EMPRESA", "NUMERO", "CLIENTE"}, {"1", "70", "300"});
    struct Titulo {
        const char* caixa;
        const char* documento;
        int cliente;
        int numero;
        const char* serie;
    };
    static const Titulo kTitulos[] = {
        {"OS", "OS", 300, 70, "1"},  // the order's own: goes
        {"OS", "OS", 300, 70, "2"},  // another series
        {"OS", "OS", 301, 70, "1"},  // another customer
        {"C1", "OS", 300, 70, "1"},  // another cash
        {"OS", "NF", 300, 70, "1"},  // another document
        {"OS", "OS", 300, 71, "1"},  // another number
    };
    for (const Titulo& t : kTitulos) {
        insere(QStringLiteral("MOV_CONTAS_RECEBER"),
               {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"},
               {"1", QStringLiteral("'%1'").arg(QLatin1String(t.caixa)), QStringLiteral("'%1'").arg(QLatin1String(t.documento)),
                QString::number(t.cliente), QString::number(t.numero), QStringLiteral("'%1'").arg(QLatin1String(t.serie)),
                "1"});
    }
    executa(QStringLiteral("DELETE FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = 70"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA || DOCUMENTO || ':' || CLIENTE || ':' || NUMERO || ':' || SERIE "
                                    "FROM MOV_CONTAS_RECEBER ORDER BY 1")),
              (QStringList{"C1OS:300:70:1", "OSNF:300:70:1", "OSOS:300:70:2", "OSOS:300:71:1", "OSOS:301:70:1"}));
}

// The data fixes that stand on their own run on every pass of the 2017-07 batches and fill only
// what is still empty; a column without a fix keeps its NULL.
TEST_F(GatilhosPassosTest, StandingDataFixesFillOnlyEmptyValues) {
    for (const char* produto : {"50", "51"}) {
        insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5"}, {"1", QLatin1String(produto), "'x'"});
    }
    insere(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), {"EMPRESA", "SERIE", "NUMERO"}, {"1", "1", "1"});
    executa(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_DEBITO_ICMS = NULL, BASE_DEBITO_ICMS = 4"));
    insere(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), {"EMPRESA", "SERIE", "NUMERO", "SEQ", "PRODUTO"},
           {"1", "1", "1", "1", "50"});
    executa(QStringLiteral("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET VALOR_DEBITO_ICMS = NULL, BASE_DEBITO_ICMS = 7, "
                           "MVA_SUBST_TRIBUTARIA = NULL, REDUCAO_SUBST_TRIBUTARIA = NULL"));
    insere(QStringLiteral("CAD_IT_PRODUTO_COMPOSICAO"), {"EMPRESA", "PRODUTO", "SEQ", "PRODUTO_COMPOSICAO"},
           {"1", "50", "1", "51"});
    insere(QStringLiteral("CAD_IT_PRODUTO_COMPOSICAO"),
           {"EMPRESA", "PRODUTO", "SEQ", "PRODUTO_COMPOSICAO", "CODIGO_BARRA"}, {"1", "50", "2", "51", "'789'"});
    executa(QStringLiteral("UPDATE CAD_IT_PRODUTO_COMPOSICAO SET CODIGO_BARRA = NULL WHERE SEQ = 1"));
    {
        MotorAtualizacao m(db());
        atualiza_banco_2017_07_contratos_vale_presente(m);
        atualiza_banco_2017_07_etiquetas_regime_tributario(m);
        atualiza_banco_2017_07_nota_referenciada(m);
        m.confirma_alteracoes_pendentes();
    }
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    static const Caso kCasos[] = {
        {"SELECT CAST(COALESCE(VALOR_DEBITO_ICMS, -1) AS INTEGER) || '|' || CAST(BASE_DEBITO_ICMS AS INTEGER) "
         "FROM MOV_NOTA_FISCAL_VENDA",
         "0|4"},
        {"SELECT CAST(COALESCE(VALOR_DEBITO_ICMS, -1) AS INTEGER) || '|' || CAST(BASE_DEBITO_ICMS AS INTEGER) || '|' || "
         "CAST(COALESCE(MVA_SUBST_TRIBUTARIA, -1) AS INTEGER) || '|' || "
         "CAST(COALESCE(REDUCAO_SUBST_TRIBUTARIA, -1) AS INTEGER) FROM MOV_IT_NOTA_VENDA_PRODUTO",
         "0|7|-1|0"},
        {"SELECT LIST(SEQ || ':' || CODIGO_BARRA, ',') FROM (SELECT SEQ, CODIGO_BARRA FROM "
         "CAD_IT_PRODUTO_COMPOSICAO ORDER BY SEQ)",
         "1:51,2:789"},
    };
    for (const Caso& c : kCasos) {
        EXPECT_EQ(valor(QString::fromLatin1(c.consulta)), QLatin1String(c.esperado)) << c.consulta;
    }
}

// The purchase item price triggers are only redefined by the 2017-07 batch, never created: on a
// database that had them (a placeholder here) they number the items, keep the product's state
// before the purchase and price the item from its cost, by markup or by the previous price.
TEST_F(GatilhosPassosTest, PurchaseItemPriceTriggersNumberSnapshotAndPriceTheItems) {
    executa(QStringLiteral("CREATE TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_01 FOR MOV_IT_NOTA_FISCAL_COMPRA "
                           "ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END"));
    executa(QStringLiteral("CREATE TRIGGER MOV_IT_NOTA_FISCAL_COMPRA_03 FOR MOV_IT_NOTA_FISCAL_COMPRA "
                           "ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END"));
    {
        MotorAtualizacao m(db());
        atualiza_banco_2017_07_indicadores_documento_fiscal(m);
        m.confirma_alteracoes_pendentes();
    }
    insere(QStringLiteral("CAD_PRODUTO"),
           {"EMPRESA", "CADASTRO", "HASH_MD5", "PRECO_VENDA", "MARKUP", "PRECO_CUSTO", "CUSTO_MEDIO", "ESTOQUE",
            "NUMERO_NOTA_FISCAL_COMPRA"},
           {"1", "40", "'x'", "120", "30", "80", "75", "10", "7"});
    insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5", "PRECO_VENDA", "MARKUP"},
           {"1", "41", "'x'", "150", "0"});
    insere(QStringLiteral("CAD_NATUREZA_OPERACAO"), {"EMPRESA", "CADASTRO"}, {"1", "'0'"});
    insere(QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), {"EMPRESA", "NUMERO", "FORNECEDOR"}, {"1", "900", "300"});

    struct Caso {
        const char* nome;
        const char* markup;  // the company's USA_MARKUP_PRECO_VENDA
        const char* produto;
        const char* valor;
        const char* antes;   // a change to the product row made before the insert, or empty
        const char* esperado;  // SEQ|snapshot (4)|PRECO_VENDA|PRECO_VENDA_ANTERIOR|PERCENTUAL_LUCRO|PERCENTUAL_REAJUSTE
    };
    static const Caso kCasos[] = {
        {"markup: cost plus markup", "2", "40", "100", "", "1|80|75|10|7|130|120|30|8.33"},
        {"no markup: the previous price", "1", "41", "100", "", "2|0|0|0|<null>|150|150|50|0"},
        {"no product: snapshot cleared, prices as given", "2", "0", "100", "", "3|0|0|0|<null>|5|<null>|<null>|0"},
        {"the same product again keeps the snapshot from before the invoice", "2", "40", "200",
         "UPDATE CAD_PRODUTO SET PRECO_CUSTO = 999 WHERE EMPRESA = 1 AND CADASTRO = 40", "4|80|75|10|7|260|120|30|116.67"},
    };
    const QString colunas = QStringLiteral(
        "SELECT SEQ, CAST(COALESCE(PRECO_CUSTO_ANTERIOR, 0) AS NUMERIC(15,2)), CAST(COALESCE(CUSTO_MEDIO_ANTERIOR, 0) AS "
        "NUMERIC(15,2)), CAST(COALESCE(ESTOQUE_ANTERIOR, 0) AS NUMERIC(15,2)), NUMERO_NOTA_COMPRA_ANTERIOR, "
        "CAST(PRECO_VENDA AS NUMERIC(15,2)), CAST(PRECO_VENDA_ANTERIOR AS NUMERIC(15,2)), "
        "CAST(PERCENTUAL_LUCRO AS NUMERIC(15,2)), CAST(COALESCE(PERCENTUAL_REAJUSTE, 0) AS NUMERIC(15,2)) "
        "FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 AND NUMERO = 900 AND SEQ = %1");
    // Two-place numbers read back without their trailing zeros, as the cases write them.
    const auto limpa = [](QString linha) {
        QStringList partes = linha.split(u'|');
        for (QString& p : partes) {
            if (p.contains(u'.')) {
                while (p.endsWith(u'0')) p.chop(1);
                if (p.endsWith(u'.')) p.chop(1);
            }
        }
        return partes.join(u'|');
    };
    int seq = 0;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET USA_MARKUP_PRECO_VENDA = '%1' WHERE CADASTRO = 1")
                    .arg(QLatin1String(c.markup)));
        if (*c.antes) {
            executa(QString::fromLatin1(c.antes));
        }
        insere(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"),
               {"EMPRESA", "NUMERO", "SEQ", "PRODUTO", "VALOR", "STATUS", "PRECO_VENDA", "VALOR_FRETE_RATEADO",
                "VALOR_CONHEC_FRETE_RATEADO", "VALOR_DESPESA_RATEADO", "VALOR_IPI_RATEADO",
                "VALOR_SUBSTITUICAO_RATEADO", "VALOR_DESCONTO_PRODUTO_RATEADO", "VALOR_DESCONTO_NOTA_RATEADO"},
               {"1", "900", "77", QLatin1String(c.produto), QLatin1String(c.valor), "'Pendente'", "5", "0", "0", "0",
                "0", "0", "0", "0"});
        EXPECT_EQ(limpa(valor(colunas.arg(++seq))), QLatin1String(c.esperado));
    }

    // Updates, markup on: a new value reprices from the markup; apportioned values alone change
    // nothing; markup 0 falls back to the previous price.
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET USA_MARKUP_PRECO_VENDA = '2' WHERE CADASTRO = 1"));
    executa(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR = 50 WHERE NUMERO = 900 AND SEQ = 1"));
    EXPECT_EQ(limpa(valor(colunas.arg(1))), QStringLiteral("1|80|75|10|7|65|120|30|-45.83"));
    executa(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR_FRETE_RATEADO = 10 WHERE NUMERO = 900 AND SEQ = 1"));
    EXPECT_EQ(limpa(valor(colunas.arg(1))), QStringLiteral("1|80|75|10|7|65|120|30|-45.83"));
    executa(QStringLiteral("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET VALOR = 90 WHERE NUMERO = 900 AND SEQ = 2"));
    EXPECT_EQ(limpa(valor(colunas.arg(2))), QStringLiteral("2|0|0|0|<null>|150|150|0|0"));
}

}  // namespace teste_passos_conferidos
}  // namespace zx
