// The row-hash items of the support window ("2.8 - Correção do Hash MD5") run from its menu with
// scripted answers, the walk over whole document families against the single-row routine, and
// the coupon datasets' apply hooks.
#include "admin/admin_teste.h"
#include "admin/suporte/hash_cupom.h"
#include "admin/suporte/hash_documentos.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "common/formatacao.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/relogio.h"
#include "database/instalacao/instalacao.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace suporte_hash_teste {

using namespace zx;
using namespace zx::test;

const QString kSucesso = QStringLiteral("Registro Hash MD5 Atualizado com Sucesso.");
const QString kDataInvalida =
    QStringLiteral("Data Inicial não Informado ou Inválido. Verifique...");
// The day the tests run on; the documents are dated around it.
const QDateTime kAgora(QDate(2025, 6, 15), QTime(12, 0));

std::string data(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// "A|B|C" of the statement's row.
QString linha(db::Statement& st) {
    QStringList l;
    for (int i = 0; i < st.fieldCount(); ++i) {
        l << (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
    }
    return l.join(QLatin1Char('|'));
}

// A table of a document family with how the tests write its rows: %E company, %N number, %S the
// item's own key, %D the date.
struct TabelaCaso {
    const char* tabela;
    const char* insercao;
    const char* chave;  // the trigger's text of a row's key
};

struct FamiliaCaso {
    const char* objeto;
    const char* pergunta;
    admin::suporte::FamiliaDocumento familia;
    TabelaCaso cabecalho;
    std::vector<TabelaCaso> itens;
    std::vector<std::pair<QString, QString>>
        chaves_fixas;  // the header's keys besides company and number
};

const std::vector<FamiliaCaso> kFamilias = {
    {"mnhash_pre_venda",
     "Deseja Corrigir o Hash MD5 dos Registros de Pré-Venda?",
     admin::suporte::FamiliaDocumento::PreVenda,
     {"MOV_REGISTRO_PRE_VENDA",
      "INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, VENDEDOR, STATUS, "
      "EMISSAO_CRIPTOGRAFADO) VALUES (%E, %N, 1, '%D', 1, 'Aberto', 'X')",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_REGISTRO_PRE_VENDA",
       "INSERT INTO MOV_IT_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, ITEM_CANCELADO, "
       "DATA_INCLUSAO) "
       "VALUES (%E, %N, %S, 1, 'Não', '%D')",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"}},
     {}},
    {"mnhash_pedido_venda",
     "Deseja Corrigir o Hash MD5 dos Pedidos de Venda?",
     admin::suporte::FamiliaDocumento::PedidoVenda,
     {"MOV_PEDIDO_VENDA",
      "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, EMISSAO_CRIPTOGRAFADO, "
      "TOTAL_PEDIDO) "
      "VALUES (%E, %N, '%D', 'X', 1234.5)",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_PEDIDO_VENDA",
       "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, DATA_INCLUSAO) VALUES (%E, "
       "%N, %S, 1, '%D')",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"}},
     {}},
    {"mnhash_ordem_servico",
     "Deseja Corrigir o Hash MD5 das Ordens de Serviço?",
     admin::suporte::FamiliaDocumento::OrdemServico,
     {"MOV_ORDEM_SERVICO",
      "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES (%E, "
      "%N, '%D', 'X')",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_ORDEM_SERVICO",
       "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
       "UNIDADE_PRODUTO, "
       "ITEM_CANCELADO, DATA_INCLUSAO) VALUES (%E, %N, %S, 1, 'SERVIÇO', 'UN', 'Não', '%D')",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"}},
     {}},
    {"mnhash_nota_fiscal_venda",
     "Deseja Corrigir o Hash MD5 das Notas Fiscais de Venda?",
     admin::suporte::FamiliaDocumento::NotaFiscalVenda,
     {"MOV_NOTA_FISCAL_VENDA",
      "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO) VALUES (%E, 1, %N, "
      "'%D')",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_NOTA_VENDA_PRODUTO",
       "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, TOTAL) VALUES "
       "(%E, 1, %N, %S, 1, 10.5)",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"},
      {"MOV_IT_NOTA_VENDA_SERVICO",
       "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ) VALUES (%E, 1, %N, %S)",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"},
      {"MOV_IT_NOTA_VENDA_REFERENCIADA",
       "INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ) VALUES (%E, 1, "
       "%N, %S)",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"}},
     {{QStringLiteral("SERIE"), QStringLiteral("1")}}},
    {"mnhash_cupom_fiscal",
     "Deseja Corrigir o Hash MD5 dos Cupons Fiscais?",
     admin::suporte::FamiliaDocumento::CupomFiscal,
     {"MOV_CUPOM_FISCAL",
      "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, STATUS, "
      "NOME_CLIENTE, TOTAL, "
      "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
      "VALUES (%E, '001', 2025, %N, '%D', '10:30:15', 'Aberto', 'JOÃO DA SILVA', 1234.5, 'X', 'X', "
      "'X')",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_CUPOM_FISCAL",
       "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, DESCRICAO_PRODUTO, "
       "TOTAL, STATUS) "
       "VALUES (%E, '001', 2025, %N, %S, 'AÇÚCAR', 10.5, 'Aberto')",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ"},
      {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
       "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
       "CONDICAO_PAGAMENTO, VALOR) "
       "VALUES (%E, '001', 2025, %N, %S, 5.25)",
       "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || CAST(NEW.CONDICAO_PAGAMENTO AS INTEGER)"}},
     {{QStringLiteral("CAIXA"), QStringLiteral("001")},
      {QStringLiteral("ANO"), QStringLiteral("2025")}}},
    {"mnhash_reducao_z",
     "Deseja Corrigir o Hash MD5 das Reduções Z?",
     admin::suporte::FamiliaDocumento::ReducaoZ,
     {"MOV_CUPOM_FISCAL_REDUCAO_Z",
      "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, DATA_EMISSAO, "
      "NUMERO_SERIE_CRIPTOGRAFADO, "
      "DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES (%E, %N, '%D', 'X', 'X')",
      "NEW.EMPRESA || '/' || NEW.NUMERO"},
     {{"MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
       "INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ) VALUES (%E, %N, %S)",
       "NEW.EMPRESA || '/' || CAST(NEW.NUMERO AS INTEGER) || '/' || NEW.SEQ"}},
     {}},
};

std::string preenche(const char* modelo, int empresa, int numero, int seq, const QDate& d) {
    QString s = QString::fromUtf8(modelo);
    s.replace(QStringLiteral("%E"), QString::number(empresa));
    s.replace(QStringLiteral("%N"), QString::number(numero));
    s.replace(QStringLiteral("%S"), QString::number(seq));
    s.replace(QStringLiteral("%D"), QString::fromStdString(data(d)));
    return s.toStdString();
}

// A document of a family: company, number, date, whether it has items.
struct Documento {
    int empresa;
    int numero;
    QDate emissao;
    bool itens;
};

class SuporteHashTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        relogio = [] { return kAgora; };
        executa("CREATE TABLE ZX_TESTE_GRAVACAO (TABELA VARCHAR(31), CHAVE VARCHAR(60))");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'EMPRESA DOIS')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1, 'CLIENTE')");
        for (int e : {1, 2}) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (" +
                    std::to_string(e) + ", 1, 'PRODUTO')");
        }
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
    }
    void TearDown() override {
        janela_.reset();
        relogio = [] { return QDateTime::currentDateTime(); };
        AdminTest::TearDown();
    }

    // Every update of the table is written down with the row's key.
    void contaGravacoes(const std::string& tabela, const std::string& chave) {
        executa("CREATE TRIGGER ZX_TESTE_" + std::to_string(++gatilhos_) + " FOR " + tabela +
                " ACTIVE AFTER UPDATE POSITION 999 AS BEGIN INSERT INTO ZX_TESTE_GRAVACAO (TABELA, "
                "CHAVE) VALUES ('" +
                tabela + "', " + chave + "); END");
    }
    QStringList gravacoes() {
        QStringList l = linhas(QStringLiteral("SELECT TABELA, CHAVE FROM ZX_TESTE_GRAVACAO"));
        l.sort();
        return l;
    }

    // The item run from the window's menu: the messages answered in turn, the prompts by the
    // scripts; the texts shown.
    QStringList corre(const char* objeto, std::deque<bool> respostas,
                      std::vector<std::function<void(Driver&)>> prompts = {}) {
        messages().answers = std::move(respostas);
        messages().shown.clear();
        auto* acao = janela_->findChild<QAction*>(QString::fromLatin1(objeto));
        EXPECT_NE(acao, nullptr) << objeto;
        if (acao) {
            EXPECT_TRUE(acao->isEnabled()) << objeto;
            comJanelas([&] { acao->trigger(); }, std::move(prompts));
        }
        QStringList textos;
        for (const auto& m : messages().shown) {
            textos << m.text;
        }
        return textos;
    }

    // The hash the single-row routine gives the row, and its column count.
    std::pair<QByteArray, int> esperado(const QString& tabela,
                                        const std::vector<std::pair<QString, QString>>& chaves) {
        int colunas = 0, quantidade = 0;
        bool achou = false;
        QByteArray gravado;
        const QString texto = monta_texto_registro(banco(), registro_hash(tabela, chaves), 0, {},
                                                   &colunas, &achou, &gravado, &quantidade);
        EXPECT_TRUE(achou) << tabela.toStdString();
        return {gera_hash_registro(QByteArray::fromStdString(db::toWin1252(texto))), colunas};
    }
    std::pair<QByteArray, int> gravado(const QString& tabela,
                                       const std::vector<std::pair<QString, QString>>& chaves) {
        std::string sql =
            "SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM " + tabela.toStdString() + " WHERE 1 = 1";
        for (const auto& [c, v] : chaves) {
            sql += " AND " + c.toStdString() + " = '" + v.toStdString() + "'";
        }
        db::Statement st(banco(), sql);
        st.execute();
        std::pair<QByteArray, int> r{"<none>", -1};
        if (st.next()) {
            r = {st.field(0).isNull() ? QByteArray("<null>")
                                      : QByteArray::fromStdString(st.field(0).asBytes()),
                 st.field(1).isNull() ? -1 : st.field(1).asInteger()};
        }
        st.close();
        return r;
    }
    // The row written by the single-row routine, as a save does.
    void assina(const QString& tabela, const std::vector<std::pair<QString, QString>>& chaves) {
        registros_hash = {registro_hash(tabela, chaves)};
        grava_hash_registros(banco());
    }

    // A prompt answered with `texto` typed over what it proposes (the proposal kept in `proposto`).
    static std::function<void(Driver&)> digita(const QString& texto, QString* proposto = nullptr) {
        return [texto, proposto](Driver& p) {
            auto* e = p.controle<QLineEdit>(QStringLiteral("edtprocura"));
            if (proposto) {
                *proposto = e->text();
            }
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
            p.tecla(Qt::Key_Return);
        };
    }

    std::unique_ptr<QDialog> janela_;
    int gatilhos_ = 0;
};

TEST_F(SuporteHashTest,
       CompanyItemSignsEveryCompanyWithTheRegistrationsTextAndRewritesNothingRight) {
    contaGravacoes("CAD_EMPRESA", "NEW.CADASTRO");
    executa("UPDATE CAD_EMPRESA SET HASH_MD5 = 'ERRADO', HASH_MD5_QUANTIDADE = 3");
    executa("DELETE FROM ZX_TESTE_GRAVACAO");
    EXPECT_EQ(corre("mnhash_empresa", {true, true}),
              QStringList({QStringLiteral("Deseja Corrigir o Hash MD5 do Cadastro das Empresas?"),
                           kSucesso}));
    for (int e : {1, 2}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(gravado(QStringLiteral("CAD_EMPRESA"),
                          {{QStringLiteral("CADASTRO"), QString::number(e)}}),
                  std::make_pair(instalacao::hash_empresa(banco(), e), 17));
    }
    EXPECT_EQ(gravacoes(),
              QStringList({QStringLiteral("CAD_EMPRESA|1"), QStringLiteral("CAD_EMPRESA|2")}));

    executa("DELETE FROM ZX_TESTE_GRAVACAO");
    corre("mnhash_empresa", {true, true});
    EXPECT_EQ(gravacoes(), QStringList());

    // "Não" leaves everything as it was.
    executa("UPDATE CAD_EMPRESA SET HASH_MD5 = 'ERRADO' WHERE CADASTRO = 2");
    executa("DELETE FROM ZX_TESTE_GRAVACAO");
    EXPECT_EQ(corre("mnhash_empresa", {false}).size(), 1);
    EXPECT_EQ(gravacoes(), QStringList());
}

TEST_F(SuporteHashTest, SoftwareHouseAndPrinterItemsHashEveryRow) {
    executa(
        "INSERT INTO CAD_SOFTWARE_HOUSE (CADASTRO, NOME, ENDERECO, BAIRRO, NOME_CIDADE, ESTADO, "
        "CNPJ, "
        "INSCRICAO_ESTADUAL, INSCRICAO_MUNICIPAL, FONE, PESSOA_CONTATO, NOME_SOFTWARE, "
        "VERSAO_SOFTWARE, "
        "ARQUIVO_EXECUTAVEL, NUMERO_LAUDO_PAF_ECF) VALUES (7, 'SOFTWARE HOUSE', 'RUA', 'CENTRO', "
        "'SÃO PAULO', 'SP', "
        "'1', '1', '1', '1', 'JOSÉ', 'ZENTORIX', '1.0', 'ZX', 'L1')");
    for (const char* serie : {"ABC123", "007", "XYZ9"}) {
        executa(std::string(
                    "INSERT INTO CAD_IMPRESSORA_FISCAL (NUMERO_SERIE, MARCA, MODELO) VALUES ('") +
                serie + "', 'MARCA', 'MODELO')");
    }
    struct Caso {
        const char* objeto;
        const char* pergunta;
        const char* tabela;
        const char* chave;
    } casos[] = {
        {"mnhash_software_house", "Deseja Corrigir o Hash MD5 do Cadastro da Software House?",
         "CAD_SOFTWARE_HOUSE", "CADASTRO"},
        {"mnhash_impressora_fiscal",
         "Deseja Corrigir o Hash MD5 do Cadastro das Impressoras Fiscais?", "CAD_IMPRESSORA_FISCAL",
         "NUMERO_SERIE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString chave = QString::fromLatin1(c.chave);
        const QStringList valores =
            linhas(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chave, tabela));
        ASSERT_FALSE(valores.isEmpty());
        // The first row already right is left alone.
        assina(tabela, {{chave, valores.first()}});
        contaGravacoes(c.tabela, std::string("NEW.") + c.chave);
        executa("DELETE FROM ZX_TESTE_GRAVACAO");
        EXPECT_EQ(corre(c.objeto, {true, true}),
                  QStringList({QString::fromUtf8(c.pergunta), kSucesso}));
        QStringList esperadas;
        for (const QString& v : valores) {
            EXPECT_EQ(gravado(tabela, {{chave, v}}), esperado(tabela, {{chave, v}}))
                << v.toStdString();
            if (v != valores.first()) {
                esperadas << tabela + QLatin1Char('|') + v;
            }
        }
        EXPECT_EQ(gravacoes(), esperadas);
    }
}

TEST_F(SuporteHashTest, ProductItemTakesTheTypedRangeOfTheCompanyAndAlwaysProduct999999) {
    for (const auto& [e, p] :
         std::vector<std::pair<int, int>>{{1, 5}, {1, 10}, {1, 999999}, {2, 5}}) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA) VALUES (" +
                std::to_string(e) + ", " + std::to_string(p) + ", 'PRODUTO " + std::to_string(p) +
                "', 12.5)");
    }
    contaGravacoes("CAD_PRODUTO", "NEW.EMPRESA || '/' || NEW.CADASTRO");
    executa("DELETE FROM ZX_TESTE_GRAVACAO");
    QString inicial, final_;
    EXPECT_EQ(corre("mnhash_produto", {true, true},
                    {digita(QStringLiteral("5"), &inicial), digita(QStringLiteral("5"), &final_)}),
              QStringList({QStringLiteral("Deseja Corrigir o Hash MD5 dos Produtos?"), kSucesso}));
    // The lowest code and the highest below 999999 are proposed.
    EXPECT_EQ(inicial, QStringLiteral("1"));
    EXPECT_EQ(final_, QStringLiteral("10"));
    EXPECT_EQ(gravacoes(), QStringList({QStringLiteral("CAD_PRODUTO|1/5"),
                                        QStringLiteral("CAD_PRODUTO|1/999999")}));
    for (int p : {5, 999999}) {
        const std::vector<std::pair<QString, QString>> chave = {
            {QStringLiteral("EMPRESA"), QStringLiteral("1")},
            {QStringLiteral("CADASTRO"), QString::number(p)}};
        EXPECT_EQ(gravado(QStringLiteral("CAD_PRODUTO"), chave),
                  esperado(QStringLiteral("CAD_PRODUTO"), chave))
            << p;
    }
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT EMPRESA, CADASTRO FROM CAD_PRODUTO WHERE HASH_MD5 IS NULL ORDER BY 1, 2")),
        QStringList({QStringLiteral("1|1"), QStringLiteral("1|10"), QStringLiteral("2|1"),
                     QStringLiteral("2|5")}));
}

TEST_F(SuporteHashTest, DocumentItemsHashEveryCompanysDocumentsOfTheRangeAndRewriteNothingRight) {
    const QDate hoje = kAgora.date();
    // 1/1 and 2/1 with items, 1/2 without, 1/3 before the range, 1/4 after today.
    const std::vector<Documento> documentos = {{1, 1, hoje.addDays(-10), true},
                                               {2, 1, hoje.addDays(-10), true},
                                               {1, 2, hoje.addDays(-10), false},
                                               {1, 3, hoje.addDays(-60), true},
                                               {1, 4, hoje.addDays(5), true}};
    for (const FamiliaCaso& f : kFamilias) {
        SCOPED_TRACE(f.objeto);
        const bool ate_hoje = admin::suporte::familia_hash(f.familia).ate_hoje;
        for (const Documento& d : documentos) {
            executa(preenche(f.cabecalho.insercao, d.empresa, d.numero, 0, d.emissao));
            for (const TabelaCaso& t : f.itens) {
                for (int s = 1; d.itens && s <= 2; ++s) {
                    executa(preenche(t.insercao, d.empresa, d.numero, s, d.emissao));
                }
            }
        }
        const auto chaves = [&](int empresa, int numero) {
            std::vector<std::pair<QString, QString>> c = {
                {QStringLiteral("EMPRESA"), QString::number(empresa)}};
            c.insert(c.end(), f.chaves_fixas.begin(), f.chaves_fixas.end());
            c.emplace_back(QStringLiteral("NUMERO"), QString::number(numero));
            return c;
        };
        const QString cabecalho = QString::fromLatin1(f.cabecalho.tabela);
        // The first document's header is already right.
        assina(cabecalho, chaves(1, 1));
        contaGravacoes(f.cabecalho.tabela, f.cabecalho.chave);
        for (const TabelaCaso& t : f.itens) {
            contaGravacoes(t.tabela, t.chave);
        }
        executa("DELETE FROM ZX_TESTE_GRAVACAO");

        EXPECT_EQ(corre(f.objeto, {true, true},
                        {digita(hoje.addDays(-30).toString(QStringLiteral("ddMMyyyy")))}),
                  QStringList({QString::fromUtf8(f.pergunta), kSucesso}));

        QStringList esperadas;
        for (const Documento& d : documentos) {
            const bool escolhido =
                d.emissao >= hoje.addDays(-30) && (!ate_hoje || d.emissao <= hoje);
            const QString documento = QStringLiteral("%1/%2").arg(d.empresa).arg(d.numero);
            SCOPED_TRACE(documento.toStdString());
            const auto chave = chaves(d.empresa, d.numero);
            if (escolhido && !(d.empresa == 1 && d.numero == 1)) {
                esperadas << cabecalho + QLatin1Char('|') + documento;
            }
            EXPECT_EQ(gravado(cabecalho, chave), escolhido
                                                     ? esperado(cabecalho, chave)
                                                     : std::make_pair(QByteArray("<null>"), -1));
            for (const TabelaCaso& t : f.itens) {
                const QString tabela = QString::fromLatin1(t.tabela);
                const QString seq = tabela == QLatin1String("MOV_CUPOM_FISCAL_CONDICAO_PAGTO")
                                        ? QStringLiteral("CONDICAO_PAGAMENTO")
                                        : QStringLiteral("SEQ");
                for (int s = 1; d.itens && s <= 2; ++s) {
                    auto item = chave;
                    item.emplace_back(seq, QString::number(s));
                    if (escolhido) {
                        esperadas << tabela + QLatin1Char('|') + documento + QLatin1Char('/') +
                                         QString::number(s);
                    }
                    EXPECT_EQ(gravado(tabela, item), escolhido
                                                         ? esperado(tabela, item)
                                                         : std::make_pair(QByteArray("<null>"), -1))
                        << tabela.toStdString() << " " << s;
                }
            }
        }
        esperadas.sort();
        EXPECT_EQ(gravacoes(), esperadas);

        // Run again: every row is right, nothing is written.
        executa("DELETE FROM ZX_TESTE_GRAVACAO");
        corre(f.objeto, {true, true},
              {digita(hoje.addDays(-30).toString(QStringLiteral("ddMMyyyy")))});
        EXPECT_EQ(gravacoes(), QStringList());

        // A range without documents writes nothing and still ends with the message.
        EXPECT_EQ(corre(f.objeto, {true, true},
                        {digita(hoje.addDays(30).toString(QStringLiteral("ddMMyyyy")))}),
                  QStringList({QString::fromUtf8(f.pergunta), kSucesso}));
        EXPECT_EQ(gravacoes(), QStringList());
    }
}

TEST_F(SuporteHashTest, AnEmptyOrAbandonedDateShowsTheMessageAndWritesNothing) {
    const FamiliaCaso& f = kFamilias.at(4);  // the coupons
    executa(preenche(f.cabecalho.insercao, 1, 1, 0, kAgora.date()));
    const std::vector<std::pair<const char*, std::function<void(Driver&)>>> casos = {
        {"Esc", [](Driver& p) { p.tecla(Qt::Key_Escape); }},
        {"empty, then Esc",
         [](Driver& p) {
             // The prompt itself refuses an empty date (one message) and stays open.
             p.tecla(Qt::Key_Return);
             p.tecla(Qt::Key_Escape);
         }},
    };
    for (const auto& [nome, roteiro] : casos) {
        SCOPED_TRACE(nome);
        const QStringList textos = corre(f.objeto, {true, true, true}, {roteiro});
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos.back(), kDataInvalida);
        EXPECT_FALSE(textos.contains(kSucesso));
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE HASH_MD5 IS NOT NULL")),
                  QStringList({QStringLiteral("0")}));
    }
}

// The walk over a family gives every row the hash the single-row routine gives it, whatever the
// column types; the text is the system's ",0.000" numbers and "dd/mm/yyyy" dates.
TEST_F(SuporteHashTest, TheFamilyWalkWritesWhatTheSingleRowRoutineWritesForEveryColumnType) {
    executa(R"sql(CREATE TABLE ZX_TESTE_DOC (EMPRESA INTEGER NOT NULL, CODIGO VARCHAR(3) NOT NULL,
        NUMERO INTEGER NOT NULL, EMISSAO DATE, VALOR DOUBLE PRECISION, VALOR_NULO DOUBLE PRECISION,
        PRECO NUMERIC(15,2), QUANTIDADE INTEGER, HASH_MD5 VARCHAR(32), HORA TIME, MOMENTO TIMESTAMP,
        MOMENTO_DIA TIMESTAMP, NOME VARCHAR(40), NOME_NULO VARCHAR(40), SIGLA CHAR(4), GRANDE BIGINT,
        OBSERVACAO BLOB SUB_TYPE TEXT, HASH_MD5_QUANTIDADE INTEGER, PRIMARY KEY (EMPRESA, CODIGO, NUMERO)))sql");
    executa(
        R"sql(CREATE TABLE ZX_TESTE_DOC_ITEM (EMPRESA INTEGER NOT NULL, CODIGO VARCHAR(3) NOT NULL,
        NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, VALOR DOUBLE PRECISION, DESCRICAO VARCHAR(30),
        HASH_MD5 VARCHAR(32), HASH_MD5_QUANTIDADE INTEGER, PRIMARY KEY (EMPRESA, CODIGO, NUMERO, SEQ)))sql");
    struct Linha {
        int numero;
        double valor;
        const char* preco;
        const char* momento;
        const char* nome;
    } const linhas_doc[] = {
        {1, 1234567.8915, "10.25", "2025-03-05 14:07:09", "JOÃO AÇÚCAR"},
        {2, -0.0004, "-3.10", "2025-03-05 00:00:00", "  espaços  "},
        {3, 2.0005, "0", "2024-12-31 23:59:59", ""},
        {4, -1.5, "1234.56", "2025-01-01 00:00:01", "ÀÉÎÕÜ ç"},
        {5, 999.9995, "7", "2025-02-28 08:00:00", "X"},
    };
    for (const Linha& l : linhas_doc) {
        char valor[64];
        std::snprintf(valor, sizeof valor, "%.17g", l.valor);
        executa(
            "INSERT INTO ZX_TESTE_DOC (EMPRESA, CODIGO, NUMERO, EMISSAO, VALOR, PRECO, QUANTIDADE, "
            "HORA, MOMENTO, "
            "MOMENTO_DIA, NOME, SIGLA, GRANDE, OBSERVACAO) VALUES (" +
            std::to_string(1 + l.numero % 2) + ", '0" + std::to_string(l.numero) + "', " +
            std::to_string(l.numero) + ", '2025-03-0" + std::to_string(l.numero) + "', " + valor +
            ", " + l.preco + ", " + std::to_string(l.numero * 7) + ", '09:05:0" +
            std::to_string(l.numero) + "', '" + l.momento + "', '2025-03-05', '" + l.nome +
            "', 'AB', 9876543210123, 'NOTA " + std::to_string(l.numero) + " Ç')");
        for (int s = 1; s <= l.numero % 3; ++s) {
            executa(
                "INSERT INTO ZX_TESTE_DOC_ITEM (EMPRESA, CODIGO, NUMERO, SEQ, VALOR, DESCRICAO) "
                "VALUES (" +
                std::to_string(1 + l.numero % 2) + ", '0" + std::to_string(l.numero) + "', " +
                std::to_string(l.numero) + ", " + std::to_string(s) + ", " + valor + ", 'ITEM Ç')");
        }
    }
    const admin::suporte::FamiliaHash familia{"ZX_TESTE_DOC",
                                              {"EMPRESA", "CODIGO", "NUMERO"},
                                              "EMISSAO",
                                              false,
                                              {{"ZX_TESTE_DOC_ITEM", "SEQ"}}};
    const admin::suporte::ResultadoHashDocumentos r =
        admin::suporte::corrige_hash_documentos(banco(), familia, QDate(2025, 3, 1), std::nullopt);
    EXPECT_EQ(r.documentos, 5);
    EXPECT_EQ(r.linhas, 5 + 1 + 2 + 0 + 1 + 2);
    EXPECT_EQ(r.gravadas, r.linhas);

    // The single-row routine writes over each row exactly what the walk wrote.
    const QStringList antes =
        linhas(QStringLiteral("SELECT 'D', EMPRESA, CODIGO, NUMERO, 0, HASH_MD5, "
                              "HASH_MD5_QUANTIDADE FROM ZX_TESTE_DOC UNION ALL "
                              "SELECT 'I', EMPRESA, CODIGO, NUMERO, SEQ, HASH_MD5, "
                              "HASH_MD5_QUANTIDADE FROM ZX_TESTE_DOC_ITEM ORDER BY 1, 2, 3, 4, 5"));
    executa("UPDATE ZX_TESTE_DOC SET HASH_MD5 = NULL, HASH_MD5_QUANTIDADE = NULL");
    executa("UPDATE ZX_TESTE_DOC_ITEM SET HASH_MD5 = NULL, HASH_MD5_QUANTIDADE = NULL");
    registros_hash.clear();
    for (const QString& l : antes) {
        const QStringList c = l.split(QLatin1Char('|'));
        std::vector<std::pair<QString, QString>> chave = {{QStringLiteral("EMPRESA"), c[1]},
                                                          {QStringLiteral("CODIGO"), c[2]},
                                                          {QStringLiteral("NUMERO"), c[3]}};
        if (c[0] == QLatin1String("I")) {
            chave.emplace_back(QStringLiteral("SEQ"), c[4]);
        }
        registros_hash.push_back(registro_hash(c[0] == QLatin1String("I")
                                                   ? QStringLiteral("ZX_TESTE_DOC_ITEM")
                                                   : QStringLiteral("ZX_TESTE_DOC"),
                                               chave));
    }
    grava_hash_registros(banco());
    EXPECT_EQ(linhas(QStringLiteral("SELECT 'D', EMPRESA, CODIGO, NUMERO, 0, HASH_MD5, "
                                    "HASH_MD5_QUANTIDADE FROM ZX_TESTE_DOC UNION ALL "
                                    "SELECT 'I', EMPRESA, CODIGO, NUMERO, SEQ, HASH_MD5, "
                                    "HASH_MD5_QUANTIDADE FROM ZX_TESTE_DOC_ITEM "
                                    "ORDER BY 1, 2, 3, 4, 5")),
              antes);

    // The text itself, column by column, from the system's own formats.
    for (const Linha& l : linhas_doc) {
        SCOPED_TRACE(l.numero);
        int colunas = 0, quantidade = 0;
        bool achou = false;
        QByteArray hash;
        const QString texto = monta_texto_registro(
            banco(),
            registro_hash(QStringLiteral("ZX_TESTE_DOC"),
                          {{QStringLiteral("EMPRESA"), QString::number(1 + l.numero % 2)},
                           {QStringLiteral("CODIGO"), QStringLiteral("0%1").arg(l.numero)},
                           {QStringLiteral("NUMERO"), QString::number(l.numero)}}),
            0, {}, &colunas, &achou, &hash, &quantidade);
        const QDateTime momento = QDateTime::fromString(QString::fromLatin1(l.momento),
                                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QStringList partes = {
            QString::number(1 + l.numero % 2),
            QStringLiteral("0%1").arg(l.numero),
            QString::number(l.numero),
            QStringLiteral("0%1/03/2025").arg(l.numero),
            formata_numero(l.valor, 3, true),
            QString(),  // a null number adds only its blank
            formata_numero(QString::fromLatin1(l.preco).toDouble(), 3, true),
            QString::number(l.numero * 7),
            QStringLiteral("09:05:0%1").arg(l.numero),
            momento.time() == QTime(0, 0) ? momento.toString(QStringLiteral("dd/MM/yyyy"))
                                          : momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            QStringLiteral("05/03/2025"),
            QString::fromUtf8(l.nome),
            QString(),
            QStringLiteral("AB  "),
            QStringLiteral("9876543210123"),
            QStringLiteral("NOTA %1 Ç").arg(l.numero),
        };
        EXPECT_EQ(texto, partes.join(QLatin1Char(' ')).trimmed());
        EXPECT_EQ(colunas, 16);
    }
}

// The coupon datasets' hooks key each changed coupon by its own company: the coupon of another
// company gets its new hash, the same-numbered coupon of the company in use is not touched, and
// a coupon whose hash was already broken is marked "0".
TEST_F(SuporteHashTest, CouponHooksKeepTheHashesOfEachCouponsOwnCompany) {
    const QDate dia = kAgora.date();
    for (const auto& [empresa, numero] : std::vector<std::pair<int, int>>{{1, 7}, {2, 7}, {2, 8}}) {
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS, "
            "TIPO_DOCUMENTO, DOCUMENTO, "
            "VALOR_PIS, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (" +
            std::to_string(empresa) + ", '001', 2025, " + std::to_string(numero) + ", '" +
            data(dia) + "', 'Faturado', 'RV', 'NF', 1.5, 'X', 'X', 'X')");
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, STATUS, TOTAL, "
            "VALOR_PIS) VALUES (" +
            std::to_string(empresa) + ", '001', 2025, " + std::to_string(numero) +
            ", 1, 'Faturado', 10, 0.1)");
    }
    const auto chave = [](int empresa, int numero) {
        return std::vector<std::pair<QString, QString>>{
            {QStringLiteral("EMPRESA"), QString::number(empresa)},
            {QStringLiteral("CAIXA"), QStringLiteral("001")},
            {QStringLiteral("ANO"), QStringLiteral("2025")},
            {QStringLiteral("NUMERO"), QString::number(numero)}};
    };
    const auto item = [&](int empresa, int numero) {
        auto c = chave(empresa, numero);
        c.emplace_back(QStringLiteral("SEQ"), QStringLiteral("1"));
        return c;
    };
    for (int numero : {7, 8}) {
        for (int empresa : {1, 2}) {
            if (numero == 7 || empresa == 2) {
                assina(QStringLiteral("MOV_CUPOM_FISCAL"), chave(empresa, numero));
                assina(QStringLiteral("MOV_IT_CUPOM_FISCAL"), item(empresa, numero));
            }
        }
    }
    // Coupon 2/8 was changed outside the system.
    executa("UPDATE MOV_CUPOM_FISCAL SET VALOR_COFINS = 99 WHERE EMPRESA = 2 AND NUMERO = 8");
    const auto intacto = gravado(QStringLiteral("MOV_CUPOM_FISCAL"), chave(1, 7));
    const auto item_intacto = gravado(QStringLiteral("MOV_IT_CUPOM_FISCAL"), item(1, 7));
    contaGravacoes("MOV_CUPOM_FISCAL", "NEW.EMPRESA || '/' || NEW.NUMERO");
    contaGravacoes("MOV_IT_CUPOM_FISCAL", "NEW.EMPRESA || '/' || NEW.NUMERO || '/' || NEW.SEQ");
    executa("DELETE FROM ZX_TESTE_GRAVACAO");

    auto* s = dynamic_cast<admin::suporte::Tfrmsuporte*>(janela_.get());
    ASSERT_NE(s, nullptr);
    s->dspcupom_fiscal.param("EMPRESA") = 2;
    s->dspcupom_fiscal.param("DATA_INICIAL") = dia;
    s->dspcupom_fiscal.param("DATA_FINAL") = dia;
    s->cdscupom_fiscal.open();
    ASSERT_EQ(s->cdscupom_fiscal.recordCount(), 2);
    for (s->cdscupom_fiscal.first(); !s->cdscupom_fiscal.eof(); s->cdscupom_fiscal.next()) {
        s->cdscupom_fiscal.edit();
        s->cdscupom_fiscal.fieldByName("VALOR_PIS").setValue(2.25);
        s->cdscupom_fiscal.post();
    }
    s->dspit_cupom_fiscal.param("EMPRESA") = 2;
    s->dspit_cupom_fiscal.param("CAIXA") = QStringLiteral("001");
    s->dspit_cupom_fiscal.param("ANO") = 2025;
    s->dspit_cupom_fiscal.param("NUMERO") = 7;
    s->cdsit_cupom_fiscal.open();
    ASSERT_EQ(s->cdsit_cupom_fiscal.recordCount(), 1);
    s->cdsit_cupom_fiscal.edit();
    s->cdsit_cupom_fiscal.fieldByName("VALOR_PIS").setValue(0.25);
    s->cdsit_cupom_fiscal.post();
    EXPECT_TRUE(admin::suporte::aplica_linha({&s->cdscupom_fiscal, &s->cdsit_cupom_fiscal}));

    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT VALOR_PIS FROM MOV_CUPOM_FISCAL WHERE EMPRESA = 2 ORDER BY NUMERO")),
              QStringList({QStringLiteral("2.25"), QStringLiteral("2.25")}));
    EXPECT_EQ(gravado(QStringLiteral("MOV_CUPOM_FISCAL"), chave(2, 7)),
              esperado(QStringLiteral("MOV_CUPOM_FISCAL"), chave(2, 7)));
    EXPECT_EQ(gravado(QStringLiteral("MOV_IT_CUPOM_FISCAL"), item(2, 7)),
              esperado(QStringLiteral("MOV_IT_CUPOM_FISCAL"), item(2, 7)));
    EXPECT_EQ(gravado(QStringLiteral("MOV_CUPOM_FISCAL"), chave(2, 8)),
              std::make_pair(QByteArray("0"), 0));
    EXPECT_EQ(gravado(QStringLiteral("MOV_CUPOM_FISCAL"), chave(1, 7)), intacto);
    EXPECT_EQ(gravado(QStringLiteral("MOV_IT_CUPOM_FISCAL"), item(1, 7)), item_intacto);
    EXPECT_FALSE(gravacoes().contains(QStringLiteral("MOV_CUPOM_FISCAL|1/7")));
    EXPECT_FALSE(gravacoes().contains(QStringLiteral("MOV_IT_CUPOM_FISCAL|1/7/1")));
    // The pattern's own refresh leaves these datasets to their hooks.
    EXPECT_TRUE(admin::suporte::hash_mantido_por_gancho(s->cdscupom_fiscal));
    EXPECT_TRUE(admin::suporte::hash_mantido_por_gancho(s->cdsit_cupom_fiscal));
    EXPECT_FALSE(admin::suporte::hash_mantido_por_gancho(s->cdspessoa));
}

}  // namespace suporte_hash_teste
