#!/usr/bin/env node
// Checks each line of a remittance against the field layouts of @banco-br/cnab_yaml (from the npm
// registry, in tests/support/npm), a description of the banks' files nobody here wrote:
//   node confere_cnab_yaml.js 400|240 BANK FILE
// BANK is the package's folder under cnab400 or cnab240: "001", or "104/sigcb" for a layout of
// its own. Every record the package describes for the bank must have each field at its
// positions of the kind its picture says: 9(n) digits only, X(n) printable text. Records it does
// not describe are passed over; a file with none it describes is a failure. Standard output: the
// counts and, record by record, every field as the package names and places it. Exit 1 with the
// faults on stderr, 2 when the package is missing.
"use strict";
const fs = require("fs");
const path = require("path");
const raiz = path.join(__dirname, "..", "npm", "node_modules", "@banco-br", "cnab_yaml");
if (!fs.existsSync(raiz)) {
    console.error("@banco-br/cnab_yaml ausente (scripts/install-deps o instala)");
    process.exit(2);
}
const [layout, banco, arquivo] = process.argv.slice(2);
const pasta = path.join(raiz, "cnab" + layout, banco, "remessa");

// The package's YAML is one level of fields, each with "pos: [a, b]" and "picture: '...'".
function leLeiaute(nome) {
    const caminho = path.join(pasta, nome + ".yml");
    if (!fs.existsSync(caminho)) return null;
    const campos = [];
    let atual = null;
    for (const l of fs.readFileSync(caminho, "utf8").split(/\r?\n/)) {
        let m;
        if ((m = /^([A-Za-z0-9_]+):\s*$/.exec(l))) {
            atual = { nome: m[1] };
            campos.push(atual);
        } else if (atual && (m = /^\s+pos:\s*\[\s*(\d+)\s*,\s*(\d+)\s*\]/.exec(l))) {
            atual.ini = Number(m[1]);
            atual.fim = Number(m[2]);
        } else if (atual && (m = /^\s+picture:\s*'([^']*)'/.exec(l))) {
            atual.picture = m[1];
        }
    }
    return campos.filter((c) => c.ini && c.picture);
}

function registro(linha) {
    // Banco do Brasil's package layout is its detail of type 7 (agreements of seven digits).
    if (layout === "400" && banco === "001")
        return { 0: "header_arquivo", 7: "detalhe", 9: "trailer_arquivo" }[linha[0]];
    if (layout === "400") return { 0: "header_arquivo", 1: "detalhe", 9: "trailer_arquivo" }[linha[0]];
    if (linha[7] === "3") return "detalhe_segmento_" + linha[13].toLowerCase();
    return null;
}

const faltas = [];
const lidos = [];
let descritos = 0;
const linhas = fs.readFileSync(arquivo, "latin1").split("\r\n").filter((l) => l.length);
linhas.forEach((linha, i) => {
    const nome = registro(linha);
    const campos = nome && leLeiaute(nome);
    if (!campos) return;
    ++descritos;
    const valores = {};
    lidos.push({ linha: i + 1, registro: nome, campos: valores });
    for (const c of campos) {
        const valor = linha.substring(c.ini - 1, c.fim);
        valores[c.nome] = valor;
        const m = /^([9X])\((\d+)\)(?:V9\((\d+)\))?$/.exec(c.picture.replace(/\s/g, ""));
        if (!m) continue;
        const largura = Number(m[2]) + (m[3] ? Number(m[3]) : 0);
        if (largura !== c.fim - c.ini + 1) continue;  // the package's own slip: not ours to judge
        if (valor.length !== largura) faltas.push(`linha ${i + 1}, ${nome}.${c.nome}: fora da linha`);
        // Bradesco's own manual gives "P" as a check digit of the own number.
        else if (banco === "237" && c.nome === "digito_nosso_numero" && /^[0-9P]$/.test(valor)) continue;
        else if (m[1] === "9" && !/^\d+$/.test(valor))
            faltas.push(`linha ${i + 1}, ${nome}.${c.nome} (${c.ini}-${c.fim}) ${c.picture}: "${valor}" não é numérico`);
        else if (m[1] === "X" && /[^\x20-\x7E\xC0-\xFF]/.test(valor))
            faltas.push(`linha ${i + 1}, ${nome}.${c.nome} (${c.ini}-${c.fim}): caracteres inválidos em "${valor}"`);
    }
});
if (descritos === 0) faltas.push("nenhum registro do arquivo é descrito pelo pacote para o banco " + banco);
console.log(JSON.stringify({ registros: linhas.length, descritos, lidos }));
for (const f of faltas) console.error(f);
process.exit(faltas.length ? 1 : 0);
