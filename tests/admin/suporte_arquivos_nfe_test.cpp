// The stored NF-e files moved into month folders from the support window: the sales documents
// by invoice status (with and without the month folders), the supplier files from either old
// folder into the place the purchase window reads them, a second run that finds nothing, and a
// destination that cannot be written, which keeps every old file and counts it.

#include "admin/suporte_reparos_teste.h"
#include "common/arquivos_processos.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe_componente.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace zx::test {
namespace suporte_arquivos_nfe_teste {

const char* const kVenda = "arquivos_nfe_venda_mes";
const char* const kCompra = "arquivos_nfe_compra_mes";
const QString kSucesso = QStringLiteral("Atenção: Arquivos das Notas Fiscais atualizados com Sucesso...");

// Keys of May 2024; the number (characters 26 to 34) tells the invoices apart.
QString chave(int numero) {
    return QStringLiteral("3524051122233300018155001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1000001234");
}

// {N} the file name, {K} the key, {V} the voiding name: key characters 1-4, 7-34, "0", 36-43.
QString expande(const QString& molde, int numero) {
    const QString k = chave(numero);
    QString t = molde;
    t.replace(QStringLiteral("{N}"), k + QStringLiteral("-nfe.xml"));
    t.replace(QStringLiteral("{K}"), k);
    t.replace(QStringLiteral("{V}"), k.mid(0, 4) + k.mid(6, 28) + QStringLiteral("0") + k.mid(35, 8));
    return t;
}

struct CasoVenda {
    int numero;
    const char* status;
    // Old places below the company's NF-e folder, and where each goes below the new base
    // (nullptr: it stays).
    std::vector<std::pair<const char*, const char*>> arquivos;
};

const CasoVenda kCasos[] = {
    {1, "NFE Autorizada",
     {{"Autorizada/{N}", "NFe/{N}"}, {"CCe/110110{K}01-procEventoNFe.xml", "Evento/CCe/110110{K}01-procEventoNFe.xml"}}},
    {2, "NFE Cancelada",
     {{"Cancelada/{N}", "NFe/{N}"},
      {"Evento/110110{K}01-procEventoNFe.xml", "Evento/Cancelamento/110110{K}01-procEventoNFe.xml"},
      {"Evento/110111{K}01-procEventoNFe.xml", "Evento/Cancelamento/110111{K}01-procEventoNFe.xml"}}},
    {3, "NFE Inutilizada",
     {{"Inutilizada/{N}", "NFe/{N}"},
      {"Evento/Inutilizar/{V}-inu.xml", "Inu/{V}-inu.xml"},
      {"Evento/Inutilizar/{V}-ped-inu.xml", "Inu/{V}-ped-inu.xml"},
      {"Evento/Inutilizar/{V}-procInutNFe.xml", "Inu/{V}-procInutNFe.xml"}}},
    // Any other status: only its XML moves; its events stay.
    {4, "NFE Gerada", {{"{N}", "NFe/{N}"}, {"CCe/110110{K}01-procEventoNFe.xml", nullptr}}},
};

QByteArray conteudo(const QString& caminho) {
    // Bytes a text copy would change: CR LF, a NUL and an accented letter in WIN1252.
    return "<?xml version=\"1.0\"?>\r\n<x>" + caminho.toUtf8() + QByteArray("\0\xE7\r\n", 4) + "</x>";
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SuporteArquivosNfeTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        s_ = diretorio_servidor + QStringLiteral("/NF-e/Empresa_001/");
        p_ = diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra/Empresa_001/");
        // The server folder outlives each test: what an earlier one moved is not this one's.
        QDir(s_).removeRecursively();
        QDir(p_).removeRecursively();
        QDir().mkpath(s_);
        QDir().mkpath(p_);
    }
    void TearDown() override {
        fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().DefineSepararPorMes(true);
        SuporteReparoTest::TearDown();
    }

    void notasVenda() {
        for (const CasoVenda& c : kCasos) {
            executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, STATUS, "
                    "IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 1, " +
                    std::to_string(c.numero) + ", 'NF', '" + c.status + "', '" +
                    expande(QStringLiteral("{N}"), c.numero).toStdString() + "')");
            for (const auto& [antigo, novo] : c.arquivos) {
                const QString a = s_ + expande(QLatin1String(antigo), c.numero);
                grava(a, conteudo(a));
            }
        }
        // An invoice without a file name is never looked at.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, STATUS) "
                "VALUES (1, 1, 5, 'NF', 'NFE Autorizada')");
    }

    void notaCompra(int numero, const QString& identificacao) {
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, "
                               "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, %1, 40, '%2')")
                    .arg(numero)
                    .arg(identificacao)
                    .toStdString());
    }

    void executaMove(const char* entrada, const QString& mensagem) {
        mensagens();
        executaEntrada(entrada, {true});
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
        EXPECT_TRUE(m[0].startsWith(QStringLiteral("Confirmação: Deseja separar os Arquivos das Notas Fiscais de ")));
        EXPECT_EQ(m[1], mensagem);
    }

    QString s_, p_;
};

TEST_F(SuporteArquivosNfeTest, CadaDocumentoDeVendaVaiParaOSeuLugarPeloStatus) {
    for (const bool separar : {true, false}) {
        SCOPED_TRACE(separar ? "month folders" : "one folder");
        QDir(s_).removeRecursively();
        QDir().mkpath(s_);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().DefineSepararPorMes(separar);
        notasVenda();
        const QString base = separar ? s_ + QStringLiteral("202405/") : s_;
        // A file already at the new place is replaced by the one moved there.
        grava(base + expande(QStringLiteral("NFe/{N}"), 1), "older");

        executaMove(kVenda, kSucesso);
        for (const CasoVenda& c : kCasos) {
            SCOPED_TRACE(c.status);
            for (const auto& [antigo, novo] : c.arquivos) {
                const QString a = s_ + expande(QLatin1String(antigo), c.numero);
                if (!novo) {
                    EXPECT_EQ(le(a), conteudo(a)) << "stays";
                    continue;
                }
                const QString n = base + expande(QLatin1String(novo), c.numero);
                EXPECT_EQ(le(n), conteudo(a)) << n.toStdString();
                EXPECT_FALSE(QFileInfo::exists(a)) << a.toStdString();
            }
        }
        // Nothing was left half-way beside the moved files.
        QStringList sobras;
        QDirIterator it(s_, {QStringLiteral("*.movendo")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            sobras << it.next();
        }
        EXPECT_TRUE(sobras.isEmpty()) << sobras.join(u' ').toStdString();

        // The second run finds the old places empty and changes nothing.
        executaMove(kVenda, kSucesso);
        const QString n = base + expande(QStringLiteral("NFe/{N}"), 2);
        EXPECT_EQ(le(n), conteudo(s_ + expande(QStringLiteral("Cancelada/{N}"), 2)));
    }
}

TEST_F(SuporteArquivosNfeTest, UmDestinoQueNaoSePodeEscreverGuardaOsArquivosAntigos) {
    fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().DefineSepararPorMes(true);
    notasVenda();
    // A file where the month folder should be: nothing can be put under it.
    grava(s_ + QStringLiteral("202405"), "blocks");
    executaMove(kVenda, kSucesso + QStringLiteral("\n\n10 arquivos não puderam ser movidos."));
    for (const CasoVenda& c : kCasos) {
        for (const auto& [antigo, novo] : c.arquivos) {
            const QString a = s_ + expande(QLatin1String(antigo), c.numero);
            EXPECT_EQ(le(a), conteudo(a)) << a.toStdString();
        }
    }
}

TEST_F(SuporteArquivosNfeTest, UmArquivoQueNaoSubstituiODoNovoLugarFicaNoAntigo) {
    fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().DefineSepararPorMes(false);
    notasVenda();
    // A folder stands where invoice 1's XML should go, with a file of its own: the copy made
    // beside it cannot take its place, and neither the old file nor what stood there is lost.
    const QString ocupado = s_ + expande(QStringLiteral("NFe/{N}"), 1);
    grava(ocupado + QStringLiteral("/dentro.xml"), "stays");
    executaMove(kVenda, kSucesso + QStringLiteral("\n\n1 arquivos não puderam ser movidos."));
    const QString a = s_ + expande(QStringLiteral("Autorizada/{N}"), 1);
    EXPECT_EQ(le(a), conteudo(a));
    EXPECT_EQ(le(ocupado + QStringLiteral("/dentro.xml")), QByteArray("stays"));
    EXPECT_FALSE(QFileInfo::exists(ocupado + QStringLiteral(".movendo")));
    // The other invoices' files moved all the same.
    const QString c = s_ + expande(QStringLiteral("Cancelada/{N}"), 2);
    EXPECT_EQ(le(s_ + expande(QStringLiteral("NFe/{N}"), 2)), conteudo(c));
    EXPECT_FALSE(QFileInfo::exists(c));
}

TEST_F(SuporteArquivosNfeTest, ArquivosDeCompraVaoParaAPastaDoMesOndeACompraOsLe) {
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'CONFECÇÕES & CIA/SP', '2')");
    // Same supplier, May and June; the first in the supplier's code folder, the second only
    // in the older folder named by code and cleaned name.
    const QString maio = QStringLiteral("3524 0511 2223 3300 0181 5500 1000 0001 2310 0000 1234");
    const QString junho = QStringLiteral("3524 0611 2223 3300 0181 5500 1000 0001 2410 0000 1235");
    notaCompra(1, maio);
    notaCompra(2, junho);
    const QString a1 = p_ + QStringLiteral("40/") + maio + QStringLiteral(".xml");
    const QString a2 = p_ + QStringLiteral("40 - CONFEC  ES   CIA SP/") + junho + QStringLiteral(".xml");
    grava(a1, conteudo(a1));
    grava(a2, conteudo(a2));

    executaMove(kCompra, kSucesso);
    const QString n1 = monta_caminho_xml_compra(maio, QStringLiteral("40"));
    const QString n2 = monta_caminho_xml_compra(junho, QStringLiteral("40"));
    EXPECT_EQ(n1, p_ + QStringLiteral("202405/40/") + maio + QStringLiteral(".xml"));
    EXPECT_EQ(n2, p_ + QStringLiteral("202406/40/") + junho + QStringLiteral(".xml"));
    EXPECT_EQ(le(n1), conteudo(a1));
    EXPECT_EQ(le(n2), conteudo(a2));
    EXPECT_FALSE(QFileInfo::exists(a1));
    EXPECT_FALSE(QFileInfo::exists(a2));

    executaMove(kCompra, kSucesso);
    EXPECT_EQ(le(n1), conteudo(a1));
    EXPECT_EQ(le(n2), conteudo(a2));

    // July's folder cannot be made: its file stays and is counted.
    const QString julho = QStringLiteral("3524 0711 2223 3300 0181 5500 1000 0001 2510 0000 1236");
    notaCompra(3, julho);
    const QString a3 = p_ + QStringLiteral("40/") + julho + QStringLiteral(".xml");
    grava(a3, conteudo(a3));
    grava(p_ + QStringLiteral("202407"), "blocks");
    executaMove(kCompra, kSucesso + QStringLiteral("\n\n1 arquivos não puderam ser movidos."));
    EXPECT_EQ(le(a3), conteudo(a3));
}

}  // namespace suporte_arquivos_nfe_teste
}  // namespace zx::test
