// The company XML step on a database that the earlier steps left in one of the states users
// have: a person e-mail narrower than, equal to or wider than 120 characters, and a company that
// has its ECF service-order CFOP already.

#include "cadeia_atualizacao.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_email_cfop_empresa_xml {

class EmpresaXmlTest : public test::CadeiaAtualizacaoTest {
protected:
    EmpresaXmlTest() : CadeiaAtualizacaoTest({2017, 7, 32}) {}
    QString roda_passo() { return roda({2017, 7, 32}, {2017, 7, 32}); }

    bool procedimento_existe(const char* nome) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                    "RDB$PROCEDURE_NAME = '%1'")
                         .arg(QLatin1String(nome))) == QLatin1String("1");
    }
    // The e-mail made again at a width, with the invoice listing reading it as the only
    // procedure that depends on it.
    void email_com_largura(int largura) {
        for (const QString& p :
             linhas(QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES "
                                   "WHERE RDB$DEPENDED_ON_NAME = 'CAD_PESSOA' AND RDB$FIELD_NAME = "
                                   "'EMAIL' AND RDB$DEPENDENT_TYPE = 5"))) {
            executa(QStringLiteral("DROP PROCEDURE ") + p);
        }
        if (procedimento_existe("PRO_MOV_NOTA_FISCAL_VENDA_NFE")) {
            executa(QStringLiteral("DROP PROCEDURE PRO_MOV_NOTA_FISCAL_VENDA_NFE"));
        }
        executa(QStringLiteral("ALTER TABLE CAD_PESSOA DROP EMAIL"));
        executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD EMAIL VARCHAR(%1)").arg(largura));
        executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, EMAIL) VALUES (1, '%1')")
                    .arg(QString(largura, QLatin1Char('a'))));
        executa(QStringLiteral(
            "CREATE PROCEDURE PRO_MOV_NOTA_FISCAL_VENDA_NFE RETURNS (EMAIL VARCHAR(%1)) AS\n"
            "BEGIN\n"
            "  FOR SELECT EMAIL FROM CAD_PESSOA INTO :EMAIL DO SUSPEND;\n"
            "END")
                    .arg(largura));
    }
};

// Only a narrower e-mail grows to 120, and only then is the listing that reads it dropped; the
// address stored stays whole.
TEST_F(EmpresaXmlTest, ThePersonEmailGrowsTo120OnlyFromANarrowerWidth) {
    static const struct {
        int antes;
        int depois;
        bool listagem_fica;
    } kCasos[] = {{100, 120, false}, {120, 120, true}, {150, 150, true}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.antes);
        executa(QStringLiteral("DELETE FROM CAD_PESSOA"));
        email_com_largura(c.antes);
        roda_passo();
        EXPECT_EQ(obtem_tamanho_campo(db(), "EMAIL", "CAD_PESSOA"), c.depois);
        EXPECT_EQ(procedimento_existe("PRO_MOV_NOTA_FISCAL_VENDA_NFE"), c.listagem_fica);
        EXPECT_EQ(valor(QStringLiteral("SELECT CHAR_LENGTH(EMAIL) FROM CAD_PESSOA")),
                  QString::number(c.antes));
    }
}

// A company that has its ECF service-order CFOP keeps the old CFOP column under its name, and no
// key is added to either.
TEST_F(EmpresaXmlTest, ACompanyWithTheEcfCfopKeepsItsServiceOrderCfop) {
    if (!verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_ORDEM_SERVICO")) {
        executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD CFOP_ORDEM_SERVICO VARCHAR(8)"));
    }
    ASSERT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_ECF_ORDEM_SERVICO"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD CFOP_ECF_ORDEM_SERVICO VARCHAR(8)"));
    const auto chaves = [this] {
        return valor(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
            "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
            "C.RDB$RELATION_NAME = 'CAD_EMPRESA' AND S.RDB$FIELD_NAME IN ('CFOP_ORDEM_SERVICO', "
            "'CFOP_FATURAMENTO_ORDEM_SERVICO', 'CFOP_ECF_ORDEM_SERVICO')"));
    };
    const QString antes = chaves();
    roda_passo();
    EXPECT_TRUE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_ORDEM_SERVICO"));
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_FATURAMENTO_ORDEM_SERVICO"));
    EXPECT_EQ(chaves(), antes);
}

}  // namespace teste_email_cfop_empresa_xml
}  // namespace zx
