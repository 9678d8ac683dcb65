#pragma once
// What the company window tests share: company 1 ready to save, and the digest of a stored
// row's 17 identity values that the test computes itself.

#include "admin/admin_teste.h"
#include "common/hash_registro.h"
#include "platform/db/statement.h"

#include <QDialog>

#include <memory>

namespace zx::test {

class EmpresaTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        cidade_ = linhas(QStringLiteral("SELECT MIN(CADASTRO) FROM CAD_CIDADE")).value(0);
        if (cidade_.isEmpty() || cidade_ == QLatin1String("<null>")) {
            executa(
                "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, INATIVO) VALUES (1, 'CIDADE', "
                "'SP', '1')");
            cidade_ = QStringLiteral("1");
        }
    }
    // The digest of the stored row's 17 identity values, one blank between them.
    QString digesto(int empresa) {
        QStringList v =
            linhas(QStringLiteral(
                       "SELECT CADASTRO, NOME, FANTASIA, ENDERECO, NUMERO, BAIRRO, COMPLEMENTO, "
                       "CEP, CIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, INSCRICAO_MUNICIPAL, FONE_01, "
                       "FONE_02, FAX, EMAIL, HOME_PAGE FROM CAD_EMPRESA WHERE CADASTRO = %1")
                       .arg(empresa))
                .value(0)
                .split(QLatin1Char('|'));
        for (QString& s : v) {
            if (s == QLatin1String("<null>")) {
                s.clear();
            }
        }
        return QString::fromLatin1(gera_hash_registro(v.join(QLatin1Char(' ')).toLatin1()));
    }
    QString hashGravado(int empresa) {
        return linhas(
                   QStringLiteral(
                       "SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_EMPRESA WHERE CADASTRO = %1")
                       .arg(empresa))
            .value(0);
    }
    // Company 1 with what a save needs, signed as a valid row.
    void preparaEmpresa(const char* sped = "1") {
        executa(("UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA', CIDADE = " + cidade_.toStdString() +
                 ", NOME_RESPONSAVEL = 'JOSE', GERA_SPED_FISCAL = '" + sped +
                 "' WHERE CADASTRO = 1"));
        // The digest's characters are not plain ASCII: a parameter carries them.
        db::Statement st(
            banco(),
            "UPDATE CAD_EMPRESA SET HASH_MD5 = :H, HASH_MD5_QUANTIDADE = 17 WHERE CADASTRO = 1");
        st.param("H") = digesto(1);
        st.execute();
    }
    std::unique_ptr<QDialog> alteraEmpresa1() {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
        d_ = std::make_unique<Driver>(j.get());
        d_->digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d_->foca(QStringLiteral("edtnome"));
        d_->clica(QStringLiteral("btnalterar"));
        return j;
    }
    // A new company's required fields, on the window `d` drives.
    void preencheNovaEmpresa(Driver& d, const QString& fantasia) {
        d.digita(QStringLiteral("edtnome"), QStringLiteral("filial"));
        d.digita(QStringLiteral("edtfantasia"), fantasia);
        d.digita(QStringLiteral("edtcidade"), cidade_);
        d.digita(QStringLiteral("edtnome_responsavel"), QStringLiteral("ana"));
    }
    QString cidade_;
    std::unique_ptr<Driver> d_;
};

}  // namespace zx::test
