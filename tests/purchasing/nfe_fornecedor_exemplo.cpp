#include "purchasing/nfe_fornecedor_exemplo.h"

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"

#include <QDir>
#include <QFile>

namespace zx::test {

namespace {
QString ultimaChave;
}

std::string nfe_fornecedor_autorizada(int itens, const std::function<void(fiscal::TNFe&)>& ajusta, bool protocolo) {
    fiscal::teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    fiscal::NotaFiscal& n = t.Nota([&](fiscal::TNFe& nfe) {
        for (int i = 1; i < itens; ++i) {
            fiscal::AdicionaItemExemplo(nfe);
        }
        fiscal::AtualizaTotaisExemplo(nfe);
        if (ajusta) {
            ajusta(nfe);
        }
    });
    n.Assina();
    if (protocolo) {
        fiscal::TProcNFe& p = n.NFe.procNFe;
        p.chNFe = n.ObtemNumID();
        p.nProt = "135240000012345";
        p.cStat = 100;
        p.xMotivo = "Autorizado o uso da NF-e";
        p.tpAmb = fiscal::taHomologacao;
        p.verAplic = "SP_NFE_PL009_V4";
        p.dhRecbto = fiscal::CodificaDataHora(2024, 3, 15, 10, 21, 0);
        p.digVal = n.NFe.signature.DigestValue;
    }
    ultimaChave = QString::fromStdString(n.ObtemNumID());
    return n.GeraXML();
}

QString chave_ultima_nfe_fornecedor() { return ultimaChave; }

QString grava_nfe_fornecedor(const QString& pasta, const std::string& xml, const QString& nome) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(xml.data(), static_cast<qint64>(xml.size()));
    }
    return caminho;
}

}  // namespace zx::test
