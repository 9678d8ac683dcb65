// The B2W price sheet's two windows, opened from the support window's marketplace entries on
// real databases: the CNova price file read back byte for byte, and the products' prices
// written for the company in use only, the excluded suppliers' products untouched.

#include "admin/suporte/usuporte.h"
#include "admin/suporte_reparos_teste.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace zx::test {
namespace suporte_atualizar_preco_teste {

class SuporteAtualizarPrecoTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'EMPRESA DOIS')");
        for (const char* p : {"5", "80", "6277"}) {
            executa(
                std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (") +
                p + ", 'FORNECEDOR " + p + "', '2')");
        }
        executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + site_.path().toStdString() +
                "' WHERE CADASTRO = 1");
        // The support window reads the company's row again when it opens.
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        ASSERT_NE(janela_, nullptr);
        mensagens();
    }
    void TearDown() override {
        empresa_atual = 1;
        pausa_final_barra_progresso = 1000;
        SuporteReparoTest::TearDown();
    }

    void produto(int empresa, int cadastro, const std::string& referencia, int fornecedor) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, REFERENCIA, FORNECEDOR, PRECO_VENDA, "
            "PRECO_PROMOCAO) VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(cadastro) + ", '1', '1', 'PRODUTO " +
            std::to_string(cadastro) + "', '" + referencia + "', " + std::to_string(fornecedor) +
            ", 1, 1)");
    }
    void barras(int empresa, int produto, const std::string& codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(produto) + ", 1, '" + codigo + "')");
    }
    // The B2W sheet: D reference, E and F prices, I status, J barcode.
    QString planilha(const QStringList& linhas_dados) {
        const QString caminho = dir_.filePath(QStringLiteral("precos b2w.csv"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringList todas{
            QStringLiteral("Sku;Nome;Marca;Referencia;Preco;Promocao;Estoque;Prazo;Status;EAN")};
        for (const QString& l : linhas_dados) {
            todas << l;
        }
        f.write(todas.join(QStringLiteral("\r\n")).toUtf8());
        return caminho;
    }
    // Opens the entry's window, types `arquivo` into the file field and presses "Importar",
    // then "Gravar" when asked, and leaves with "Sair".
    QStringList usaJanela(const char* entrada, const QString& arquivo, bool gravar,
                          std::initializer_list<bool> respostas) {
        QString titulo;
        const QStringList abertas =
            comJanelas([&] { executaEntrada(entrada, respostas); }, {[&](Driver& j) {
                           titulo = j.janela()->windowTitle();
                           j.digita(QStringLiteral("edtendereco_arquivo_csv"), arquivo);
                           j.clica(QStringLiteral("btnabrir"));
                           if (gravar) {
                               j.clica(QStringLiteral("btngravar"));
                           }
                           j.clica(QStringLiteral("btnsair"));
                       }});
        EXPECT_EQ(abertas.size(), 1);
        titulo_ = titulo;
        return mensagens();
    }
    QString precos(int empresa) {
        return linhas(
                   QStringLiteral("SELECT CADASTRO, PRECO_VENDA, PRECO_PROMOCAO FROM CAD_PRODUTO "
                                  "WHERE EMPRESA = %1 ORDER BY CADASTRO")
                       .arg(empresa))
            .join(QLatin1Char(' '));
    }

    QTemporaryDir dir_;
    QTemporaryDir site_;
    QString titulo_;
};

TEST_F(SuporteAtualizarPrecoTest, NomeDoArquivoVazioInexistenteOuEntreAspas) {
    EXPECT_EQ(
        usaJanela("mnatualizar_preco", QString(), false, {}),
        QStringList{QStringLiteral("Atenção: Arquivo CSV do Pedido não Informado. Verifique...")});
    EXPECT_EQ(titulo_, QStringLiteral("Gerar planilha de Preço atualizado para CNova"));
    const QString nenhum = dir_.filePath(QStringLiteral("nao existe.csv"));
    EXPECT_EQ(
        usaJanela("mnatualizar_preco_b2w", QLatin1Char('"') + nenhum + QLatin1Char('"'), false, {}),
        QStringList{QStringLiteral("Atenção: O Sistema Não Conseguiu Localizar o Arquivo CSV "
                                   "do Pedido no Diretório:\r\r") +
                    nenhum});
    EXPECT_EQ(titulo_, QStringLiteral("Alterar Preços dos Produtos da Tabela B2W"));
    // Pasted with its quotes, the sheet is read.
    const QString arquivo = planilha({QStringLiteral(";;;R1;10;9;;;ATIVO;")});
    produto(1, 100, "R1", 80);
    const QStringList m =
        usaJanela("mnatualizar_preco", QLatin1Char('"') + arquivo + QLatin1Char('"'), false, {});
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Arquivo gerado com sucesso!\rSalvo em ")))
        << m[0].toStdString();
}

TEST_F(SuporteAtualizarPrecoTest,
       ArquivoDaCNovaPorReferenciaAbaixoDoLimiteEPorCodigoDeBarrasAcima) {
    produto(1, 100, "R1", 80);
    produto(1, 6000, "R6000", 80);
    barras(1, 6000, "7896000000001");
    produto(1, 6001, "R6001", 80);  // from the limit on: never by its reference
    produto(2, 200, "R2C", 80);     // another company's
    barras(2, 200, "7892000000001");
    const QString arquivo = planilha({
        QStringLiteral(";;;R1;199,90;179,90;;;ATIVO;7890000000001"),
        QStringLiteral(";;;R1;1;1;;;ativo ;7890000000001"),  // the same reference right after
        QStringLiteral(";;;R2;50;45;;;INATIVO;7896000000001"),
        QStringLiteral(";;;R6000;80;70;;;ATIVO;7896000000001"),
        QStringLiteral(";;;R1;10;9;;;ATIVO;"),  // again after another: handled again
        QStringLiteral(";;;R6001;5;4;;;ATIVO;7890000000000"),
        QStringLiteral(";;;R2C;3;2;;;ATIVO;7892000000001"),
    });
    const QStringList m = usaJanela("mnatualizar_preco", arquivo, false, {});
    const QString caminho = site_.filePath(QStringLiteral("Tabela de preços CNova.csv"));
    EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: Arquivo gerado com sucesso!\rSalvo em ") +
                             caminho});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("100;199,90;179,90;\r\n6000;80;70;\r\n100;10;9;\r\n"));
    f.close();
    // Nothing of the sheet found: the file is written again, empty, and nothing else is left in
    // the folder.
    usaJanela("mnatualizar_preco", planilha({QStringLiteral(";;;NADA;1;1;;;ATIVO;")}), false, {});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray());
    EXPECT_EQ(QDir(site_.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Tabela de preços CNova.csv")});
    // The prices are not touched by the CNova window.
    EXPECT_EQ(precos(1), QStringLiteral("100|1|1 6000|1|1 6001|1|1"));
}

TEST_F(SuporteAtualizarPrecoTest, PrecosDaB2WNaEmpresaEmUsoSemOsFornecedoresExcluidos) {
    produto(1, 100, "R1", 80);
    produto(1, 101, "R5", 5);
    produto(1, 102, "R6277", 6277);
    produto(1, 6000, "QUALQUER", 80);
    produto(2, 100, "OUTRA", 80);
    produto(2, 200, "R1", 80);
    const QString arquivo = planilha({
        QStringLiteral(";;;R1;100,00;90,00;;;ATIVO;"),
        QStringLiteral(";;;R1;1;1;;;ATIVO;"),  // the same reference right after: once
        QStringLiteral(";;;R5;7;7;;;ATIVO;"), QStringLiteral(";;;R6277;7;7;;;ATIVO;"),
        QStringLiteral(";;;6000;1.300,00;250,5;;;ATIVO;"),  // from the limit on: by its code
        QStringLiteral(";;;R9;8;8;;;INATIVO;"),
        QStringLiteral(";;;R1;55;;;;ATIVO;"),  // again after another; no promotional price
    });
    gravaHashProdutos();
    EXPECT_EQ(usaJanela("mnatualizar_preco_b2w", arquivo, true, {true}),
              (QStringList{
                  QStringLiteral("Confirmação: Desejas Atualizar o Preço de Venda dos Produtos ?"),
                  QStringLiteral("Atenção: Preços Atualizados com sucesso!")}));
    EXPECT_EQ(precos(1), QStringLiteral("100|55|0 101|1|1 102|1|1 6000|1300|250.5"));
    EXPECT_EQ(precos(2), QStringLiteral("100|1|1 200|1|1"));
    for (int p : {100, 6000}) {
        EXPECT_TRUE(
            hashConfere(banco(), registro_hash(QStringLiteral("CAD_PRODUTO"),
                                               {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                {QStringLiteral("CADASTRO"), QString::number(p)}})))
            << p;
    }

    // Under company 2 only its products change: the reference is looked up there.
    empresa_atual = 2;
    usaJanela("mnatualizar_preco_b2w", planilha({QStringLiteral(";;;R1;33;22;;;ATIVO;")}), true,
              {true});
    EXPECT_EQ(precos(2), QStringLiteral("100|1|1 200|33|22"));
    EXPECT_EQ(precos(1), QStringLiteral("100|55|0 101|1|1 102|1|1 6000|1300|250.5"));

    // A price that is no number stops at its cell: nothing is written, the rows before included.
    empresa_atual = 1;
    EXPECT_EQ(usaJanela("mnatualizar_preco_b2w",
                        planilha({QStringLiteral(";;;R1;70;60;;;ATIVO;"),
                                  QStringLiteral(";;;6000;R$ 5;4;;;ATIVO;")}),
                        true, {true})
                  .value(1),
              QStringLiteral("Atenção: Linha 3, coluna E: valor inválido.\r\nNenhuma Alteração foi "
                             "Gravada. Verifique..."));
    EXPECT_EQ(precos(1), QStringLiteral("100|55|0 101|1|1 102|1|1 6000|1300|250.5"));

    // "Não" writes nothing.
    usaJanela("mnatualizar_preco_b2w", planilha({QStringLiteral(";;;R1;70;60;;;ATIVO;")}), true,
              {false});
    EXPECT_EQ(precos(1), QStringLiteral("100|55|0 101|1|1 102|1|1 6000|1300|250.5"));
}

}  // namespace suporte_atualizar_preco_teste
}  // namespace zx::test
