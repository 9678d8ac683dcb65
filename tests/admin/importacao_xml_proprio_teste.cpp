/*
 * Produces signed NF-e files on disk, then works the import window and returns what it said or
 * listed. A note passes from the generator through signing and, when wanted, wrapping with a
 * protocol before it is written. The two helpers that click share the scripted message queue, so
 * they empty the log and set their replies before the click that uses them. The folder has to be
 * chosen before importing, since the lines to tick come from it.
 */
#include "admin/importacao_xml_proprio_teste.h"

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <stdexcept>

namespace zx::test {

namespace {

void grava(const QString& arquivo, const std::string& texto) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + arquivo.toStdString());
    }
    f.write(texto.data(), static_cast<qint64>(texto.size()));
}

}  // namespace

QString grava_xml_nfe(fiscal::teste::ComponenteTeste& gerador, const QString& arquivo, int numero,
                      const std::function<void(fiscal::TNFe&)>& ajusta, bool protocolo) {
    fiscal::NotaFiscal& n = gerador.Nota([&](fiscal::TNFe& nfe) {
        nfe.ide.nNF = numero;
        nfe.ide.cNF = 30000000 + numero;
        // In production the recipient keeps its own name in the file.
        nfe.ide.tpAmb = fiscal::taProducao;
        // Runs after the defaults, so it can override them, and the issuer it sets decides the
        // certificate below.
        if (ajusta) {
            ajusta(nfe);
        }
    });
    // Another issuer signs with its own certificate.
    fiscal::TCertificadosConf& certificados = gerador.nfe.Configuracoes().Certificados();
    const std::string proprio = crypto::teste::PastaCertificados() + "empresa.pfx";
    // The test company is recognised with its CNPJ punctuated or as bare digits; every other
    // issuer signs with outra.pfx.
    const bool outro =
        !QString::fromStdString(n.NFe.emit.CNPJouCPF).contains(QLatin1String("11.222.333")) &&
        n.NFe.emit.CNPJouCPF != "11222333000181";
    certificados.DefineArquivoPFX(outro ? crypto::teste::PastaCertificados() + "outra.pfx"
                                        : proprio);
    n.Assina();
    // Put back because the generator belongs to the caller and outlives this note.
    certificados.DefineArquivoPFX(proprio);
    const std::string chave = n.ObtemNumID();
    if (!protocolo) {
        grava(arquivo, n.XMLAssinado);
        return QString::fromStdString(chave);
    }
    // The authority's answer as the component wraps it: the signed document and its protocol.
    const QString assinado = arquivo + QStringLiteral(".assinado");
    // The wrapper takes a path, not text, hence a temporary file beside the target, removed before
    // the result is checked so that a failure leaves none behind.
    grava(assinado, n.XMLAssinado);
    fiscal::TProcNFe proc;
    proc.ArquivoNFe = assinado.toStdString();
    proc.versao = "4.00";
    proc.tpAmb = n.NFe.ide.tpAmb;
    proc.verAplic = "SP_NFE_PL009_V4";
    proc.dhRecbto = n.NFe.ide.dhEmi;
    // The large base keeps the width constant and the number distinct: numero 7 gives
    // 1352100000000007.
    proc.nProt = "1352" + std::to_string(100000000000 + numero);
    proc.digVal = n.NFe.signature.DigestValue;
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso da NF-e";
    const bool montado = proc.MontaNFeProc();
    QFile::remove(assinado);
    if (!montado) {
        throw std::runtime_error("nfeProc not built for " + arquivo.toStdString());
    }
    grava(arquivo, proc.Gerador.ArquivoFormatoXML);
    return QString::fromStdString(chave);
}

namespace {

// The messages shown, the folder dialog and the import's question left out.
QStringList mostradas() {
    QStringList l = mensagens();
    l.removeIf([](const QString& m) {
        return m.startsWith(QLatin1String("Pasta: ")) ||
               m.startsWith(QStringLiteral("Confirmação: "));
    });
    return l;
}

}  // namespace

QStringList escolhe_pasta_importacao(QDialog& janela, const QString& pasta) {
    // Reading the log empties it, so earlier messages don't mix with the listing's.
    mensagens();
    if (!pasta.isEmpty()) {
        messages().files = {pasta};
    }
    Driver d(&janela);
    d.clica(QStringLiteral("sbselecionar_pasta"));
    return mostradas();
}

QStringList importa_todos(QDialog& janela) {
    Driver d(&janela);
    auto* todos = d.controle<QCheckBox>(QStringLiteral("cbselecionar_todos"));
    // A click toggles the box, so clicking a ticked one would clear it.
    if (!todos->isChecked()) {
        d.clica(QStringLiteral("cbselecionar_todos"));
    }
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnconfirmar"));
    return mostradas();
}

QStringList arquivos_listados(QDialog& janela) {
    QStringList l;
    auto* lista = janela.findChild<QListWidget*>(QStringLiteral("clbarquivos"));
    // A window without the list gives an empty result, the same as a list without lines.
    for (int i = 0; lista && i < lista->count(); ++i) {
        l << lista->item(i)->text();
    }
    return l;
}

}  // namespace zx::test
