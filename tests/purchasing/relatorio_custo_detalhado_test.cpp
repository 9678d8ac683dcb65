// The purchase invoice cost report read back from its PDF: status boxes, the filters its
// declared set brings (periods, nature, plan of accounts ranges), the plain and supplier
// layouts and what each totals.

#include "purchasing/filtros_relatorio_compra.h"
#include "purchasing/relatorio_compra_fixture.h"
#include "support/scripted_messages.h"

#include <QRegularExpression>

namespace zx::test {
namespace custo_teste {

const QString kTela = QStringLiteral("frmrel_nota_fiscal_compra_custo_detalhado");

// The three invoices differ in status, account and date, and invoice 2 also in supplier and
// nature, so a wrong filter shows up as an invoice too many or too few.
class RelatorioCustoTest : public RelatorioCompraTest {
protected:
    void SetUp() override {
        RelatorioCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pessoa(40, "ALFA FORNECEDOR");
        // The account 01.02 is synthetic, its lower levels left blank at full width, and
        // 01.02.03.04.005 is an analytic account below it. The nature 1.949.01 has
        // GERA_FATURAMENTO_OPERACIONAL at '1', the value for no, which brings its invoice to 0 in
        // the plain layout.
        for (const char* sql : {
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
                 "TIPO_CONTROLE_ESTOQUE, "
                 "MOVIMENTA_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL) VALUES "
                 "(1, '1.949.01', 'OUTRAS ENTRADAS', 'Entrada', '1', 'Entrada', '1', '1')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
                 "(1, '01.02.  .  .   ', 'DESPESAS', 'Sintético')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
                 "(1, '01.02.03.04.005', 'MATERIAL', 'Analítico')",
             }) {
            executa(sql);
        }
        nota(1, 1001, "Lançada", 20, "1.102.01", "2026-03-02", "01.02.03.04.005");
        item(1, 1, 31, "PARAFUSO", 2, 10.5, "15", "18.9", "80");
        item(1, 2, 32, "ARRUELA", 3, 4, "NULL", "NULL", "NULL");
        nota(2, 1002, "Pendente", 40, "1.949.01", "2026-04-10", "01.03.01.01.001");
        item(2, 1, 31, "PARAFUSO", 1, 100, "NULL", "NULL", "NULL");
        // The account 01.02.99.99.999 is the last possible one under 01.02, so this invoice shows
        // that the upper end of the range is included.
        nota(3, 1003, "Cancelada", 20, "1.102.01", "2026-03-20", "01.02.99.99.999");
        item(3, 1, 32, "ARRUELA", 5, 2, "NULL", "NULL", "NULL");
    }
    void nota(int numero, int nota, const char* status, int fornecedor, const char* natureza,
              const char* emissao, const char* conta) {
        // The one date goes into both EMISSAO and RECEBIMENTO.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, STATUS, "
            "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL, EMISSAO, "
            "RECEBIMENTO, "
            "PLANO_CONTAS) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(nota) + ", '1', '" + status +
            "', 'Compra', " + std::to_string(fornecedor) + ", '" + natureza + "', '55', '" +
            emissao + "', '" + emissao + "', '" + conta + "')");
    }
    void item(int numero, int seq, int produto, const char* descricao, double quantidade,
              double valor, const char* anterior, const char* venda, const char* lucro) {
        // TOTAL is worked out here, so 2 x 10.5 is stored as 21. The last three arguments are
        // pasted as SQL without quotes, which lets a caller pass NULL. The line's nature stays
        // 1.102.01 even under invoice 2, so the results for 1.949.01 come from the invoice's
        // nature and not from its lines.
        executa(
            "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS, "
            "PRECO_VENDA_ANTERIOR, PRECO_VENDA, "
            "PERCENTUAL_LUCRO) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
            ", '" + descricao + "', 'UN', '1.102.01', " + std::to_string(quantidade) + ", " +
            std::to_string(valor) + ", " + std::to_string(quantidade * valor) + ", 'Pendente', " +
            anterior + ", " + venda + ", " + lucro + ")");
    }
};

std::function<void(Driver&)> todas(std::function<void(Driver&)> mais = {}) {
    return [mais](Driver& d) {
        // The window opens with this box ticked, as the first case below shows, so the click
        // clears it.
        d.clica(QStringLiteral("cbnotas_lancadas"));  // no box ticked: every status
        if (mais) {
            mais(d);
        }
    };
}

// Builds both control names from one key: plano_contas gives cbfiltrar_plano_contas and
// edtplano_contas. Moving the focus back to the box leaves the code field, and that is when the
// code is looked up. The pointers are captured as they are, so the texts must outlive the returned
// function, as literals do.
std::function<void(Driver&)> codigo(const char* chave, const char* texto) {
    return [=](Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
        d.digita(QStringLiteral("edt") + QLatin1String(chave), QString::fromLatin1(texto));
        d.foca(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
    };
}

// The arguments go into a regular expression, quantity first and money second. Commas need no
// escape there, but a dot would match any character.
QString totalGeral(const char* quantidade, const char* total) {
    return QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+%1\\s+%2")
        .arg(QString::fromLatin1(quantidade), QString::fromLatin1(total));
}

TEST_F(RelatorioCustoTest, StatusesFiltersAndLayoutsEachListAndTotalTheirOwn) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> marca;
        QList<int> notas;  // the invoice numbers listed
        QStringList linhas;
    };
    // Units and money by invoice are 5 and 33 (21 + 12), 1 and 100, 5 and 10. The launched case
    // therefore ends in 5 and 33. With no box ticked the plain layout gives 33 + 0 + 10 = 43,
    // while the supplier layout gives 33 + 100 + 10 = 143, of which 43 belong to supplier 20.
    const Caso casos[] = {
        {"launched only",
         {},
         {1001},
         {QStringLiteral("\\( X \\) Lançadas\\s+\\(\\s+\\) Pendentes\\s+\\(\\s+\\) Canceladas"),
          // "Custo" is the unit value as entered.
          QStringLiteral(
              "31\\s+PARAFUSO\\s+UN\\s+2,000\\s+10,50\\s+21,00\\s+15,00\\s+18,90\\s+80,00"),
          QStringLiteral("Total da Nota Fiscal ==>\\s+5,000\\s+33,00"),
          totalGeral("5,000", "33,00")}},
        // A nature that generates no revenue adds 0 to the plain layout's totals.
        {"no box ticked",
         todas(),
         {1001, 1002, 1003},
         {QStringLiteral("\\( X \\) Lançadas\\s+\\( X \\) Pendentes\\s+\\( X \\) Canceladas"),
          QStringLiteral(
              "1002[^\\n]*\\n(?:[^\\n]*\\n)*?\\s*Total da Nota Fiscal ==>\\s+1,000\\s+0,00"),
          totalGeral("11,000", "43,00")}},
        // ...and its whole items to the supplier layout's.
        {"grouped by supplier",
         todas([](Driver& d) { d.clica(QStringLiteral("cbagrupar_fornecedor")); }),
         {1001, 1002, 1003},
         {QStringLiteral("40\\s+ALFA FORNECEDOR\\s*\\n"),
          QStringLiteral("Total da Nota Fiscal ==>\\s+1,000\\s+100,00\\s*\\n\\s*ALFA FORNECEDOR "
                         "==>\\s+1,000\\s+100,00"),
          QStringLiteral("DISTRIBUIDORA NORTE ==>\\s+10,000\\s+43,00"),
          totalGeral("11,000", "143,00")}},
        // A synthetic account takes every account under it, to the last one.
        {"synthetic account",
         todas(codigo("plano_contas", "01.02")),
         {1001, 1003},
         {QStringLiteral("Plano Contas ==>\\s+01\\.02\\.\\s+\\.\\s+\\.\\s+- DESPESAS")}},
        {"analytic account",
         todas(codigo("plano_contas", "01.02.03.04.005")),
         {1001},
         {QStringLiteral("Plano Contas ==>\\s+01\\.02\\.03\\.04\\.005\\s+- MATERIAL")}},
        {"nature",
         todas(codigo("natureza_operacao", "194901")),
         {1002},
         {QStringLiteral("Natureza Operação ==>\\s+1\\.949\\.01\\s+- OUTRAS ENTRADAS")}},
        {"supplier and product",
         todas([](Driver& d) {
             // Both filters hold at once, and the product filter also cuts the totals: the ARRUELA
             // lines alone give 3 + 5 = 8 units and 12 + 10 = 22.
             codigo("fornecedor", "20")(d);
             codigo("produto", "32")(d);
         }),
         {1001, 1003},
         {QStringLiteral("Fornecedor ==>\\s+20\\s+- DISTRIBUIDORA NORTE"),
          totalGeral("8,000", "22,00")}},
        {"emission period",
         todas([](Driver& d) {
             // The last day is part of the period: invoice 3 was issued on 20 March and is listed,
             // while invoice 2, of 10 April, is not.
             d.clica(QStringLiteral("cbfiltrar_emissao"));
             d.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("01/03/2026"));
             d.digita(QStringLiteral("edtemissao_final"), QStringLiteral("20/03/2026"));
         }),
         {1001, 1003},
         {QStringLiteral("Emissão ==>\\s+01/03/2026 à 20/03/2026")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString t = imprime(kTela, c.marca);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_TRUE(t.contains(QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado")));
        // Invoices that should be missing are checked as strictly as those that should be there.
        // The word boundaries keep 1001 from matching inside a longer number.
        for (int n : {1001, 1002, 1003}) {
            EXPECT_EQ(t.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n))),
                      c.notas.contains(n))
                << n;
        }
        for (const QString& l : c.linhas) {
            EXPECT_TRUE(t.contains(QRegularExpression(l))) << l.toStdString() << "\n"
                                                           << t.toStdString();
        }
    }
}

// Calls the range function directly, without printing. For a synthetic account the first blank
// level and those after it are filled with nines to their width, so 01.02 with three blank levels
// ends at 01.02.99.99.999. A full code has no blank level and ends at itself, and an analytic
// account does so even with blanks.
TEST_F(RelatorioCustoTest, AnAccountSelectsItselfOrEverythingUnderItsFirstBlankLevel) {
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* ate;
    };
    const Caso casos[] = {
        {"01.  .  .  .   ", "Sintético", "01.99.99.99.999"},
        {"01.02.  .  .   ", "Sintético", "01.02.99.99.999"},
        {"01.02.03.  .   ", "Sintético", "01.02.03.99.999"},
        {"01.02.03.04.   ", "Sintético", "01.02.03.04.999"},
        {"01.02.03.04.005", "Sintético", "01.02.03.04.005"},
        {"01.02.  .  .   ", "Analítico", "01.02.  .  .   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The type has an accent, so it is read as UTF-8; as Latin-1 it would turn into another
        // word. The code holds just digits, dots and blanks.
        const auto [de, ate] = relatorios_compra::faixa_plano_contas(QString::fromLatin1(c.codigo),
                                                                     QString::fromUtf8(c.tipo));
        EXPECT_EQ(de, QString::fromLatin1(c.codigo));
        EXPECT_EQ(ate, QString::fromLatin1(c.ate));
    }
}

TEST_F(RelatorioCustoTest, ABadFilterStopsWithItsMessageBeforeAnythingPrints) {
    struct Caso {
        std::function<void(Driver&)> marca;
        const char* mensagem;
    };
    // Person 20 is the supplier of invoices 1 and 3 and is not accepted as a carrier. The codes
    // 999999 and 09 match no nature or account inserted above.
    const Caso casos[] = {
        {[](Driver& d) {
             // The first date is valid and the second is no calendar date, so the message has to
             // name the final one.
             d.clica(QStringLiteral("cbfiltrar_recebimento"));
             d.digita(QStringLiteral("edtrecebimento_inicial"), QStringLiteral("01/03/2026"));
             d.digita(QStringLiteral("edtrecebimento_final"), QStringLiteral("32/03/2026"));
         },
         "Atenção: Data Final do Recebimento não Informado ou Inválido. Verifique..."},
        {codigo("transportadora", "20"),
         "Atenção: Transportadora não Informado. Preencha o Campo para Continuar..."},
        {codigo("natureza_operacao", "999999"),
         "Atenção: Natureza de Operação não Informado. Preencha o Campo para Continuar..."},
        {codigo("plano_contas", "09"),
         "Atenção: Plano de Contas não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Empty text means that no PDF was written. The message list must then hold this one
        // message, with nothing left over from the pass before.
        EXPECT_EQ(imprime(kTela, c.marca), QString());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

}  // namespace custo_teste
}  // namespace zx::test
