/*
 * Builds a remittance from filled-in sample titles through TgbCobranca and hands back what ended
 * up on disk. A test calls bcn_remessa, which fills each title with bcn_preenche, lets the
 * caller's functor change it, generates the file and returns a BcnArquivo with the lines, any
 * error text and the folder itself. The test can then cut columns out of the lines with bcn_pos,
 * or give the path to bcn_leitor, which runs a separate Python reader on the file while the
 * BcnArquivo is still alive.
 */
#pragma once
// What the tests of banks 291, 033, 320 and 353 share: a title each bank takes, its remittance
// written to a file and read back line by line, and the independent reader run on that file.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {

inline TDataHora bcn_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Columns count from 1 and both ends are included: (linha, 1, 3) becomes mid(0, 3), the first
// three characters.
inline QString bcn_pos(const QString& linha, int inicio, int fim) {
    return linha.mid(inicio - 1, fim - inicio + 1);
}

inline void bcn_preenche(TgbTitulo& t, const char* banco) {
    TgbCedente& ced = t.Cedente;
    ced.ContaBancaria.Banco.DefineCodigo(QLatin1String(banco));
    ced.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    ced.ContaBancaria.DigitoAgencia = QStringLiteral("3");
    ced.ContaBancaria.NumeroConta = QStringLiteral("98765");
    ced.ContaBancaria.DigitoConta = QStringLiteral("0");
    ced.CodigoCedente = QStringLiteral("4711");
    ced.DigitoCodigoCedente = QStringLiteral("5");
    ced.TipoInscricao = tiPessoaJuridica;
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("678");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataProcessamento = bcn_dia(5, 3, 2025);
    t.DataDocumento = bcn_dia(1, 3, 2025);
    t.DataVencimento = bcn_dia(31, 3, 2025);
    t.ValorDocumento = 150 * kUmReal + 2500;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// Owns the temporary folder, which is deleted together with it, so keep the object for as long as
// caminho is in use.
struct BcnArquivo {
    std::unique_ptr<QTemporaryDir> pasta = std::make_unique<QTemporaryDir>();
    QString caminho;
    QString erro;
    bool gerou = false;
    bool existe = false;
    QStringList linhas;
};

// The remittance of `titulos` titles of the bank (each changed by `ajusta`, by index) through
// TgbCobranca::GeraArquivoRemessa, and the file's lines as they stand on disk.
template <typename Ajuste>
BcnArquivo bcn_remessa(const char* banco, int titulos, Ajuste ajusta,
                       TLayoutArquivo layout = laCNAB400) {
    BcnArquivo a;
    a.caminho = a.pasta->filePath(QStringLiteral("remessa.rem"));
    TgbCobranca cob;
    cob.NomeArquivo = a.caminho;
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 12;
    cob.DataArquivo = bcn_dia(5, 3, 2025);
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        bcn_preenche(t, banco);
        // Runs after the defaults, so the test's change wins; i starts at 0.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    // A refusal by ErroBoleto becomes text in erro, with gerou left false; other exceptions reach
    // the test.
    try {
        a.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        a.erro = e.mensagem();
    }
    // Looked at even after a refusal, so a test can tell whether a file was left behind.
    QFile f(a.caminho);
    a.existe = f.exists();
    if (a.existe && f.open(QIODevice::ReadOnly)) {
        // The piece after the last line break is empty and dropped; a trailing CR is cut before
        // the text is decoded.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty())
                a.linhas << de_windows1252(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return a;
}

// The independent reader on a CNAB 400 file of the bank.
inline SaidaPrograma bcn_leitor(const char* banco, const QString& caminho,
                                const char* arquivo = "remessa") {
    return roda_python(
        "tests/support/cnab/leitor_cnab.py",
        {QStringLiteral("--banco"), QLatin1String(banco), QStringLiteral("--layout"),
         QStringLiteral("400"), QStringLiteral("--arquivo"), QLatin1String(arquivo), caminho});
}

}  // namespace zx::test
