// The catalogue export window on real databases: company 1's product registrations of the
// database in use copied into a target made from the template, the scripts kept in the
// program's Temp folder read back as bytes, the target's rows read back and compared with the
// source's; refusals that leave the target as it was.

#include "admin/admin_teste.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/janela.h"
#include "support/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include <atomic>
#include <map>

namespace zx::test {
namespace exportacao_cadastro_teste {

// The ten scripts in the order they are written and applied, with the table each fills and
// the columns that order its rows.
struct ScriptTabela {
    const char* arquivo;
    const char* tabela;
    const char* ordem;
};
const ScriptTabela kScripts[] = {
    {"unidade_medida.sql", "CAD_UNIDADE_MEDIDA_PRODUTO", "CADASTRO"},
    {"localizacao_produto.sql", "CAD_LOCALIZACAO_PRODUTO", "CADASTRO"},
    {"grupo_produto.sql", "CAD_GRUPO_PRODUTO", "CADASTRO"},
    {"subgrupo_produto.sql", "CAD_SUBGRUPO_PRODUTO", "CADASTRO"},
    {"linha_produto.sql", "CAD_LINHA_PRODUTO", "CADASTRO"},
    {"produto.sql", "CAD_PRODUTO", "CADASTRO"},
    {"produto_codigo_barras.sql", "CAD_IT_PRODUTO_CODIGO_BARRA", "PRODUTO, SEQ"},
    {"produto_grade_fornecedor.sql", "CAD_IT_PRODUTO_GRADE_FORNECEDOR", "PRODUTO, SEQ"},
    {"conjunto_produto.sql", "CAD_CONJUNTO_PRODUTO", "CADASTRO"},
    {"it_conjunto_produto.sql", "CAD_IT_CONJUNTO_PRODUTO", "CADASTRO, SEQ"},
};

// What the target's triggers also write for the rows it receives.
const char* const kTabelasAfetadas[] = {"CAD_IT_PRODUTO_ALTERACAO",
                                        "CAD_IT_PRODUTO_ALTERACAO_PRECO"};

QByteArray le_bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExportacaoCadastroTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        static std::atomic<int> n{0};
        raiz_ = QString::fromStdString(tempDir()) + QStringLiteral("/exportacao_%1").arg(++n);
        diretorio_programa = raiz_ + QStringLiteral("/programa");
        ASSERT_TRUE(QDir().mkpath(diretorio_programa));
        // A folder with blanks and accents, as a shop names its shares.
        const QString pasta = raiz_ + QStringLiteral("/base de destino - Loja São João");
        ASSERT_TRUE(QDir().mkpath(pasta));
        destino_ = pasta + QStringLiteral("/DADOS LOJA 2.FDB");
        ASSERT_TRUE(QFile::copy(pastaModelo() + QStringLiteral("/DADOS.FDB"), destino_));
        alvo_ = std::make_unique<db::Connection>(paramsFor(destino_.toStdString()));
        alvo_->connect();
        pausa_final_barra_progresso = 0;
        ui::Janela::defineTratadorErros([](const std::exception& e) { ADD_FAILURE() << e.what(); });
        escreveCatalogo();
        mensagens();
    }
    void TearDown() override {
        alvo_.reset();
        diretorio_programa = QCoreApplication::applicationDirPath();
        AdminTest::TearDown();
    }

    // Company 1's catalogue as a shop has it: the template's units, group and subgroup with
    // values of their own, a location, a line, three products, their barcodes and a supplier
    // grade, a product set; and a unit of another company that must stay behind.
    void escreveCatalogo() {
        executa(
            "UPDATE CAD_UNIDADE_MEDIDA_PRODUTO SET FATOR_CONVERSAO = 1.5, "
            "PERMITE_QUANTIDADE_FRACIONARIA = 'S' "
            "WHERE EMPRESA = 1 AND CADASTRO = 'CX'");
        executa(
            "INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (2, 'FDX', 'FARDO DA LOJA 2', '1')");
        executa("UPDATE CAD_GRUPO_PRODUTO SET PERCENTUAL_COMISSAO = 2.75 WHERE EMPRESA = 1");
        executa(
            "UPDATE CAD_SUBGRUPO_PRODUTO SET SUBGRUPO_OLD = 7, EXPORTA_BALANCA = 'S', "
            "VALIDAR_VALORES = '2' "
            "WHERE EMPRESA = 1");
        executa(
            "INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (1, 3, 'PRATELEIRA D''ÁGUA', '1')");
        executa(
            "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
            "ESPECIFICACAO_TECNICA) "
            "VALUES (1, 4, 'LINHA BRANCA', '1', NULL)");
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '5.102', "
            "'VENDA')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, "
            "LINHA_PRODUTO, "
            "LOCALIZACAO_PRODUTO, PRECO_VENDA, PRECO_CUSTO, PRECO_PROMOCAO, "
            "DATA_INICIAL_PRECO_PROMOCAO, "
            "DATA_FINAL_PRECO_PROMOCAO, OBSERVACAO, CFOP_SAIDA, CFOP_ENTRADA, UNIDADE_CONSUMO, "
            "INATIVO, "
            "INF_NUT_INFORMACOES_TECNICAS, REFERENCIA_COMPLEMENTAR, PAGINA_PRODUTO, "
            "DATA_ULTIMA_ALTERACAO) "
            "VALUES (1, 10, 'O''BRIEN AÇÚCAR', 'UN', 1, 4, 3, 12.5, 1234.5, 9.99, '2024-03-05', "
            "'2024-03-31', '', "
            "'5.102', '5.102', 'CX', '1', 'LINHA 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA "
            "2', "
            "'REF''X', 12, '2024-02-29')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, "
            "OBSERVACAO, "
            "ESTOQUE_MINIMO, INATIVO) VALUES (1, 11, 'CAFÉ', 'PC', 0.1, 'FRÁGIL', 0.3, '1')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) "
            "VALUES (1, 12, 'SEM PREÇO', 'UN', '2')");
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, "
            "REFERENCIA, ESTOQUE, "
            "UNIDADE, UNIDADE_CONVERSAO, VOLUME) VALUES (1, 10, 1, '7891234567895', 'R''1', 3.25, "
            "'UN', 1, 2)");
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 11, 1, '7890000000017')");
        executa(
            "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
            "CODIGO_BARRA, "
            "DESCRICAO_FORNECEDOR) VALUES (1, 10, 1, 40, 'ABC-1', 'AÇÚCAR DO FORNECEDOR')");
        executa(
            "INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, TOTAL_PRODUTOS, "
            "INATIVO, PRODUTO, "
            "TOTAL_PRECO_CUSTO) VALUES (1, 1, 'KIT D''ÁGUA', 2, '1', 10, 1234.5)");
        executa(
            "INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, CODIGO_BARRA, "
            "QUANTIDADE) "
            "VALUES (1, 1, 1, 10, '7891234567895', 2.5)");
        executa(
            "INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) "
            "VALUES (1, 1, 2, NULL, 0.5)");
    }

    QString pastaTemp() const { return diretorio_programa + QStringLiteral("/Temp/"); }

    // Opens the window, types the target and the company code, presses "Exportar" with the
    // answers given (one per message in turn); the messages shown.
    QStringList exporta(const QString& empresa, std::vector<bool> respostas,
                        const QString& destino = {}) {
        auto j = criaTela(QStringLiteral("frmmov_exportacao_cadastro"));
        EXPECT_NE(j, nullptr);
        if (!j) {
            return {};
        }
        j->show();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdiretorio_banco_dados"),
                 destino.isEmpty() ? destino_ : destino);
        d.digita(QStringLiteral("edtcadastro_nova_empresa"), empresa);
        if (empresa.isEmpty()) {
            d.tecla(Qt::Key_Delete);
        }
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        mensagens();
        d.clica(QStringLiteral("btnexportar"));
        focado_ = d.focado();
        marcados_ = 0;
        if (auto* lista = d.controle<QListWidget>(QStringLiteral("clblista_tabelas_cadastro"))) {
            for (int i = 0; i < lista->count(); ++i) {
                marcados_ += lista->item(i)->checkState() == Qt::Checked ? 1 : 0;
            }
        }
        return mensagens();
    }

    QStringList alvo(const QString& sql) { return linhas_consulta(*alvo_, sql); }

    // Every row of the tables the export writes (and of those their triggers write), as a
    // picture to compare before and after.
    QStringList retratoAlvo() {
        QStringList r;
        for (const ScriptTabela& s : kScripts) {
            r << QString::fromLatin1(s.tabela)
              << alvo(QStringLiteral("SELECT * FROM %1 ORDER BY EMPRESA, %2")
                          .arg(QLatin1String(s.tabela), QLatin1String(s.ordem)));
        }
        for (const char* t : kTabelasAfetadas) {
            r << QString::fromLatin1(t)
              << alvo(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)));
        }
        return r;
    }

    QString raiz_, destino_, focado_;
    int marcados_ = 0;
    std::unique_ptr<db::Connection> alvo_;
};

// Each row of a table as it reads in one database, per column name, NULL and the empty text
// alike (a text the source left null arrives as '').
std::vector<std::map<QString, QString>> linhasPorColuna(db::Connection& c, const QString& tabela,
                                                        int empresa, const QString& ordem) {
    std::vector<std::map<QString, QString>> r;
    db::Statement st(c, QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = %2 ORDER BY %3")
                            .arg(tabela)
                            .arg(empresa)
                            .arg(ordem)
                            .toStdString());
    st.execute();
    while (st.next()) {
        std::map<QString, QString> linha;
        for (int i = 0; i < st.fieldCount(); ++i) {
            linha[QString::fromStdString(st.fieldName(i))] =
                st.field(i).isNull() ? QString() : st.field(i).asString();
        }
        r.push_back(linha);
    }
    return r;
}

// The whole road: company 1's catalogue arrives in the target under company 5, every column
// the export carries as the source holds it; the scripts stay in Temp as WIN1252 text with CR LF
// lines, "COMMIT WORK;" last; the exported products' row hashes verify in the target.
TEST_F(ExportacaoCadastroTest, TheCatalogueArrivesUnderTheTypedCompany) {
    const QStringList m = exporta(QStringLiteral("5"), {true, true});
    ASSERT_EQ(m,
              (QStringList{QStringLiteral("Confirmação: Deseja realmente exportar os cadastros?"),
                           QStringLiteral("Atenção: Exportação concluída com sucesso!")}));
    EXPECT_EQ(marcados_, 9);

    // Every table: the same rows, company 5 in each, every other column as in the source.
    const QStringList trocadas = {QStringLiteral("EMPRESA"), QStringLiteral("HASH_MD5"),
                                  QStringLiteral("HASH_MD5_QUANTIDADE"),
                                  QStringLiteral("CFOP_SAIDA"), QStringLiteral("CFOP_ENTRADA")};
    for (const ScriptTabela& s : kScripts) {
        SCOPED_TRACE(s.tabela);
        const auto origem = linhasPorColuna(banco(), QString::fromLatin1(s.tabela), 1,
                                            QString::fromLatin1(s.ordem));
        const auto destino =
            linhasPorColuna(*alvo_, QString::fromLatin1(s.tabela), 5, QString::fromLatin1(s.ordem));
        ASSERT_EQ(destino.size(), origem.size());
        // One statement per row, each for company 5, "COMMIT WORK;" last.
        const QByteArray script = le_bytes(pastaTemp() + QString::fromLatin1(s.arquivo));
        EXPECT_EQ(script.count(QByteArray("UPDATE OR INSERT INTO ") + s.tabela + " ("),
                  static_cast<qsizetype>(origem.size()));
        EXPECT_EQ(script.count(") VALUES (5, "), static_cast<qsizetype>(origem.size()));
        EXPECT_TRUE(script.endsWith("COMMIT WORK;\r\n"));
        for (std::size_t i = 0; i < origem.size(); ++i) {
            for (const auto& [coluna, valor] : origem[i]) {
                if (!trocadas.contains(coluna)) {
                    EXPECT_EQ(destino[i].at(coluna), valor) << coluna.toStdString() << " row " << i;
                }
            }
        }
    }
    EXPECT_FALSE(
        linhasPorColuna(banco(), QStringLiteral("CAD_PRODUTO"), 1, QStringLiteral("CADASTRO"))
            .empty());
    EXPECT_EQ(alvo(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE CADASTRO = 'FDX'")),
              QStringList{QStringLiteral("0")});

    // The values the encodings are about, read back from the target.
    EXPECT_EQ(
        alvo(QStringLiteral(
            "SELECT DESCRICAO, PRECO_VENDA, PRECO_CUSTO, DATA_INICIAL_PRECO_PROMOCAO, "
            "COALESCE(OBSERVACAO, '<null>'), COALESCE(CFOP_SAIDA, '<null>'), "
            "COALESCE(CFOP_ENTRADA, '<null>'), REFERENCIA_COMPLEMENTAR, DATA_ULTIMA_ALTERACAO "
            "FROM CAD_PRODUTO WHERE EMPRESA = 5 AND CADASTRO = 10")),
        QStringList{QStringLiteral(
            "O'BRIEN AÇÚCAR|12.5|1234.5|2024-03-05|<null>|<null>|<null>|REF'X|2024-02-29")});
    EXPECT_EQ(alvo(QStringLiteral("SELECT OBSERVACAO, PRECO_VENDA, ESTOQUE_MINIMO FROM CAD_PRODUTO "
                                  "WHERE EMPRESA = 5 AND CADASTRO = 11")),
              QStringList{QStringLiteral("FRÁGIL|0.1|0.3")});

    // The scripts, as bytes.
    const QByteArray produto = le_bytes(pastaTemp() + QStringLiteral("produto.sql"));
    ASSERT_FALSE(produto.isEmpty());
    EXPECT_TRUE(produto.endsWith("\r\nCOMMIT WORK;\r\n"));
    EXPECT_TRUE(produto.startsWith(
        "UPDATE OR INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, "
        "SUBGRUPO_PRODUTO, LINHA_PRODUTO, TRIBUTO_ICMS, LEGISLACAO, REFERENCIA, PRECO_VENDA, "));
    EXPECT_TRUE(produto.contains(
        ", INF_NUT_RESFRIAMENTO, CEST, USA_CODIGO_BARRA_CARREGAMENTO) VALUES (5, 10, "
        "'O''BRIEN A\xC7\xDA"
        "CAR', 'UN', 1, 4, '', null, '', 12.5, 9.99, '03/05/2024', "
        "'03/31/2024', 1234.5, "));
    EXPECT_TRUE(produto.contains(
        "VALUES (5, 11, 'CAF\xC9', 'PC', null, null, '', null, '', 0.1, null, null, null, "));
    EXPECT_TRUE(produto.contains("'FR\xC1GIL'"));
    // Lines end in CR LF; the only other line break is the one inside the technical text.
    EXPECT_EQ(produto.count("\n"), produto.count("\r\n"));
    EXPECT_EQ(produto.count("\r\n"), 3 + 1 + 1);
    EXPECT_TRUE(le_bytes(pastaTemp() + QStringLiteral("it_conjunto_produto.sql"))
                    .endsWith("VALUES (5, 1, 2, null, '', 0.5);\r\nCOMMIT WORK;\r\n"));
    EXPECT_EQ(
        le_bytes(pastaTemp() + QStringLiteral("localizacao_produto.sql")),
        QByteArray(
            "UPDATE OR INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (5, 3, 'PRATELEIRA D''\xC1GUA', '1');\r\nCOMMIT WORK;\r\n"));
    QStringList esperados;
    for (const ScriptTabela& s : kScripts) {
        esperados << QString::fromLatin1(s.arquivo);
    }
    esperados.sort();
    EXPECT_EQ(QDir(pastaTemp()).entryList(QDir::Files, QDir::Name), esperados);

    // Rewritten for their new company, the products' row hashes verify where they now live.
    registros_hash.clear();
    for (const char* c : {"10", "11", "12"}) {
        registros_hash.push_back(registro_hash(
            QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("5")},
                                            {QStringLiteral("CADASTRO"), QString::fromLatin1(c)}}));
    }
    verifica_hash_registros(*alvo_);
    for (const RegistroHash& r : registros_hash) {
        EXPECT_EQ(r[0], QStringLiteral("S")) << r[6].toStdString();
    }
    registros_hash.clear();
}

// A typed code that is not a whole number from 1 up is refused before any file is written;
// left blank, each row keeps its own company.
TEST_F(ExportacaoCadastroTest, TheCompanyCodeIsAWholeNumberFromOne) {
    const QString recusa = QStringLiteral("Atenção: Cadastro da Empresa inválido. Verifique...");
    for (const char* codigo : {"0", "-3", "A", "1.5", "1 2", "+4", "99999999999", "5;DROP"}) {
        SCOPED_TRACE(codigo);
        const QStringList antes = retratoAlvo();
        EXPECT_EQ(exporta(QString::fromLatin1(codigo), {true, true}), QStringList{recusa});
        EXPECT_EQ(focado_, QStringLiteral("edtcadastro_nova_empresa"));
        EXPECT_FALSE(QDir(pastaTemp()).exists() &&
                     !QDir(pastaTemp()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(retratoAlvo(), antes);
        messages().answers.clear();
    }

    // A table without rows of company 1 leaves a script of its closing line alone.
    executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
    EXPECT_EQ(exporta(QString(), {true, true}).value(1),
              QStringLiteral("Atenção: Exportação concluída com sucesso!"));
    EXPECT_EQ(le_bytes(pastaTemp() + QStringLiteral("produto_grade_fornecedor.sql")),
              QByteArray("COMMIT WORK;\r\n"));
    EXPECT_TRUE(le_bytes(pastaTemp() + QStringLiteral("localizacao_produto.sql"))
                    .startsWith("UPDATE OR INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, "
                                "DESCRICAO, INATIVO) "
                                "VALUES (1, 3, "));
    EXPECT_EQ(
        alvo(QStringLiteral(
            "SELECT DESCRICAO, PRECO_VENDA FROM CAD_PRODUTO WHERE EMPRESA = 1 ORDER BY CADASTRO")),
        (QStringList{QStringLiteral("O'BRIEN AÇÚCAR|12.5"), QStringLiteral("CAFÉ|0.1"),
                     QStringLiteral("SEM PREÇO|<null>")}));
}

// The target refuses a product (its supplier is not registered there): the message names the
// script and the row, and the target keeps what it had, earlier tables included.
TEST_F(ExportacaoCadastroTest, ARefusedRowLeavesTheTargetAsItWas) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (77, 'FORNECEDOR SÓ DA ORIGEM')");
    executa("UPDATE CAD_PRODUTO SET FORNECEDOR = 77 WHERE EMPRESA = 1 AND CADASTRO = 11");
    const QStringList antes = retratoAlvo();
    const QStringList m = exporta(QStringLiteral("5"), {true, true});
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[1].startsWith(
        QStringLiteral("Atenção: A Base de Destino Recusou a Exportação e Ficou como Estava.\r"
                       "Script: produto.sql\rRegistro: EMPRESA = 5, CADASTRO = 11\r\r")))
        << m[1].toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("77"))) << m[1].toStdString();
    EXPECT_EQ(retratoAlvo(), antes);
    EXPECT_EQ(marcados_, 0);
    // What was sent stays on record.
    EXPECT_TRUE(
        le_bytes(pastaTemp() + QStringLiteral("produto.sql")).contains("VALUES (5, 11, 'CAF\xC9'"));

    // A target that cannot be opened is named and nothing is applied.
    const QStringList n =
        exporta(QStringLiteral("5"), {true, true}, raiz_ + QStringLiteral("/não existe/X.FDB"));
    ASSERT_EQ(n.size(), 2) << n.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(n[1].startsWith(
        QStringLiteral("Atenção: O Sistema não Conseguiu Conectar ao Banco de Dados de Destino ") +
        raiz_ + QStringLiteral("/não existe/X.FDB")))
        << n[1].toStdString();
}

// "Não" to the question writes nothing; the browse button fills the target; Enter and the
// arrows move on, Esc closes.
TEST_F(ExportacaoCadastroTest, TheWindowsControlsAndKeys) {
    auto j = criaTela(QStringLiteral("frmmov_exportacao_cadastro"));
    ASSERT_NE(j, nullptr);
    j->show();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Exportação dos cadastros para base diferente"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro_nova_empresa")), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("clblista_tabelas_cadastro")));
    messages().files.push_back(destino_);
    d.clica(QStringLiteral("sbdiretorio_banco_dados"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdiretorio_banco_dados")), destino_);

    mensagens();
    messages().answers.push_back(false);
    d.clica(QStringLiteral("btnexportar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente exportar os cadastros?")});
    EXPECT_FALSE(QDir(pastaTemp()).exists());

    d.foca(QStringLiteral("edtdiretorio_banco_dados"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro_nova_empresa"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("btnexportar"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro_nova_empresa"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

}  // namespace exportacao_cadastro_teste
}  // namespace zx::test
