#pragma once
// What the tests of the partners' and carriers' sheet tools share: the sheets they hand the
// tool (a workbook written with libxlsxwriter, or a CSV as the marketplaces export it), a fixed
// clock, the company's site folder in a temporary place and the files left there read back.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <utility>
#include <variant>
#include <vector>

namespace zx::test {

// A cell of a fixture sheet: a text, a number, or a date (shown "dd/mm/yyyy").
struct DataCelula {
    int ano, mes, dia;
};
using CelulaTeste = std::variant<const char*, double, DataCelula>;
using LinhaTeste = std::vector<CelulaTeste>;

class SuportePlanilhaTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        ASSERT_TRUE(pasta_.isValid());
        relogio = [] { return QDateTime(QDate(2024, 3, 10), QTime(10, 0)); };
        executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" +
                pasta_.filePath(QStringLiteral("site")).toStdString() +
                "', CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 1");
        reabreJanela();
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        SuporteReparoTest::TearDown();
    }

    // The window opened again: it reads the company's row and the names its menu shows.
    void reabreJanela() {
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        ASSERT_NE(janela_, nullptr);
        mensagens();
    }

    QString um(const QString& texto) { return linhas(texto).value(0); }
    void sql(const QString& texto) { executa(texto.toStdString()); }

    // The rows as a workbook's first sheet.
    QString xlsx(const QString& nome, const std::vector<LinhaTeste>& linhas_planilha) {
        const QString caminho = pasta_.filePath(nome);
        lxw_workbook* livro = workbook_new(QFile::encodeName(caminho).constData());
        lxw_format* data = workbook_add_format(livro);
        format_set_num_format(data, "dd/mm/yyyy");
        lxw_worksheet* folha = workbook_add_worksheet(livro, "Planilha1");
        for (std::size_t l = 0; l < linhas_planilha.size(); ++l) {
            for (std::size_t c = 0; c < linhas_planilha[l].size(); ++c) {
                const auto linha = static_cast<lxw_row_t>(l);
                const auto coluna = static_cast<lxw_col_t>(c);
                const CelulaTeste& v = linhas_planilha[l][c];
                if (const auto* t = std::get_if<const char*>(&v)) {
                    if (**t) {
                        worksheet_write_string(folha, linha, coluna, *t, nullptr);
                    }
                } else if (const auto* n = std::get_if<double>(&v)) {
                    worksheet_write_number(folha, linha, coluna, *n, nullptr);
                } else {
                    const DataCelula& d = std::get<DataCelula>(v);
                    lxw_datetime dt{d.ano, d.mes, d.dia, 0, 0, 0};
                    worksheet_write_datetime(folha, linha, coluna, &dt, data);
                }
            }
        }
        EXPECT_EQ(workbook_close(livro), LXW_NO_ERROR);
        return caminho;
    }

    // The lines as a CSV file in UTF-8.
    QString csv(const QString& nome, const QStringList& linhas_planilha) {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas_planilha.join(QStringLiteral("\r\n")).toUtf8());
        return caminho;
    }

    QString arquivoSite(const QString& nome) const {
        return pasta_.filePath(QStringLiteral("site/") + nome);
    }
    // The bytes a file of the site folder holds; "<none>" when there is none.
    QByteArray leArquivoSite(const QString& nome) const {
        QFile f(arquivoSite(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    // A row the tool may rewrite: its hash is written by gravaHashes() and checked afterwards.
    void protegido(const QString& tabela, const std::vector<std::pair<QString, QString>>& chaves) {
        hashes_.push_back(registro_hash(tabela, chaves));
    }
    void gravaHashes() {
        registros_hash = hashes_;
        db::Transaction& tx = banco().defaultTransaction();
        tx.start();
        grava_hash_registros(banco());
        tx.commit();
        registros_hash.clear();
    }
    void confereHashes() {
        for (const RegistroHash& r : hashes_) {
            EXPECT_TRUE(hashConfere(banco(), r)) << r[1].toStdString();
        }
    }

    QTemporaryDir pasta_;
    std::vector<RegistroHash> hashes_;
};

}  // namespace zx::test
