/*
 * Builds a signed sample NF-e from a supplier and prepares the database for importing it. The
 * document is filled, signed, given its protocol if asked for, and returned as XML, while its
 * access key stays in a variable of this file for a later call to read. The database functions
 * only hand SQL to the caller's callback, so connection and transaction are the caller's. Document
 * and rows have to agree: the issuer's IE is one constant used in both, and the product links name
 * person 40, the issuer's row.
 */
#include "purchasing/nfe_fornecedor_exemplo.h"

#include "common/empresa_fiscal.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "platform/crypto/certificados_teste.h"

#include <QDir>
#include <QFile>

namespace zx::test {

namespace {
// One value for the whole program, empty until a document is built and replaced by each new one.
QString ultimaChave;
}

std::string nfe_fornecedor_autorizada(int itens, const std::function<void(fiscal::TNFe&)>& ajusta, bool protocolo,
                                      const std::string& certificado) {
    fiscal::teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    if (!certificado.empty()) {
        t.nfe.Configuracoes().Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + certificado);
    }
    fiscal::NotaFiscal& n = t.Nota([&](fiscal::TNFe& nfe) {
        // Starts at 1 because the sample already brings an item: itens = 3 adds two, and 1 or less
        // adds none.
        for (int i = 1; i < itens; ++i) {
            fiscal::AdicionaItemExemplo(nfe);
        }
        // Totals follow the items but come before ajusta, so a caller that changes amounts there
        // must redo them itself.
        fiscal::AtualizaTotaisExemplo(nfe);
        // An IE São Paulo's check digits accept: the person registration refuses any other.
        nfe.emit.IE = kIeEmitenteNFeFornecedor;
        // Runs last, so it can override anything set above, the IE included. An empty function
        // would throw if called.
        if (ajusta) {
            ajusta(nfe);
        }
    });
    // The signature covers the note's content, so every change has to come before it.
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
        // Exists only once the note is signed, which is why the protocol is filled after. The
        // protocol lies outside the signed part and leaves the signature valid.
        p.digVal = n.NFe.signature.DigestValue;
    }
    ultimaChave = QString::fromStdString(n.ObtemNumID());
    return n.GeraXML();
}

// Meant to run once per database: the UPDATE OR INSERT lines can be repeated, but the product
// links are plain INSERTs. A plain UPDATE whose row is absent changes nothing.
void prepara_importacao_nfe_fornecedor(const std::function<void(const std::string&)>& executa) {
    const char* sql[] = {
        "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3550308, 'SAO PAULO', 'SP', 1058)",
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) VALUES ('SP', 18, 35) "
        "MATCHING (ESTADO)",
        "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE) "
        "VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)",
        "UPDATE OR INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO) "
        "VALUES (2, 'OUTROS', 0) MATCHING (CADASTRO)",
        "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('090', 'OUTRAS') MATCHING (CADASTRO)",
        "UPDATE OR INSERT INTO CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO, DESCRICAO, CONVERSAO) "
        "VALUES ('102', 'SEM PERMISSAO DE CREDITO', '090') MATCHING (CADASTRO)",
        "UPDATE CAD_NATUREZA_OPERACAO SET GERA_CREDITO_DEBITO_PIS = '2', GERA_CREDITO_DEBITO_COFINS = '1' "
        "WHERE EMPRESA = 1 AND CADASTRO = '1.102.01'",
        // The recipient as the document names it: the fixture's supplier, its data as there.
        "UPDATE CAD_PESSOA SET ENDERECO = 'AVENIDA PAULISTA', NUMERO_ENDERECO = '1000', BAIRRO = 'BELA VISTA', "
        "CEP = '01.310-100', CIDADE = 3550308 WHERE CADASTRO = 20",
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 31, 1, 40, 'P1', 'CAMISETA')",
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 32, 1, 40, 'P2', 'CAMISETA')",
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 31, 2, 40, 'P3', 'CAMISETA')",
    };
    for (const char* s : sql) {
        executa(s);
    }
}

// Matching on the code lets a second call change person 40's supplier type. tipo_fornecedor must
// not be null, as a std::string is built from it.
void emitente_nfe_fornecedor(const std::function<void(const std::string&)>& executa, const char* tipo_fornecedor) {
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE, CNPJ_CPF, IE_RG, ENDERECO, NUMERO_ENDERECO, "
            "BAIRRO, CEP, FONE_01, CIDADE, ENQUADRAMENTO_TRIBUTARIO) VALUES (40, '1', '1', '1', 'CONFECCOES EXEMPLO', '" +
            std::string(tipo_fornecedor) +
            "', '2', '11.222.333/0001-81', '" + std::string(kIeEmitenteNFeFornecedor) + "', 'RUA DAS FLORES', '100', 'CENTRO', '01.001-000', '" +
            formata_telefone(QStringLiteral("1133334444")).toStdString() +
            "', 3550308, 'Simples Nacional') MATCHING (CADASTRO)");
}

QString chave_ultima_nfe_fornecedor() { return ultimaChave; }

// Writes the bytes unchanged, without text mode's line-end conversion, and replaces an existing
// file. The folder must exist, and the path is returned even if the file could not be opened.
QString grava_nfe_fornecedor(const QString& pasta, const std::string& xml, const QString& nome) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(xml.data(), static_cast<qint64>(xml.size()));
    }
    return caminho;
}

}  // namespace zx::test
